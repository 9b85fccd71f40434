#pragma once
// Where the computer puts the cue ball when it has it in hand anywhere on the bed: spots on a
// grid over the bed and spots behind each ball it may play, a little off that ball's line to
// each pocket, each rated by the best straight pot it leaves. A few spots are rated a frame, so
// that the choice keeps to the frame budget of the shot searches.

#include <optional>
#include <vector>

#include "platform/math.h"

class CueBallPlacement {
public:
    // The table as the placement reads it, in table units.
    struct Table {
        // Every object ball on the table, the ones that may be played included.
        std::vector<platform::Vec3> balls;
        // The balls the computer may play first.
        std::vector<platform::Vec3> targets;
        // Where the balls drop into the pockets.
        std::vector<platform::Vec3> pockets;
        float ballRadius = 0.125f;
        // The area the cue ball may be placed in, its centre's range.
        float xMin = -13, xMax = -2.2f, zMin = -2.6f, zMax = 2.7f;
        // Height of the ball centres at rest.
        float ballY = -2.3f;
        // Spots already tried on this very layout, whose shots left it as it was: the same
        // spot would play the same failed shot again, so none near them is chosen.
        std::vector<platform::Vec3> tried;
    };

    // Spots rated each frame.
    static constexpr int kSpotsPerFrame = 16;
    // Grid of spots over the bed, lengthwise and crosswise.
    static constexpr int kGridX = 11, kGridZ = 5;
    // Cuts wider than this, in degrees, are not rated as pots.
    static constexpr float kWidestCut = 65;
    // Cuts fuller than this, in degrees, send a rolling cue ball after its ball into the pocket:
    // they rate at kStraightInShare of their worth.
    static constexpr float kStraightInCut = 6;
    static constexpr float kStraightInShare = 0.5f;
    // The spots behind a ball: this many degrees either side of its line to a pocket, at these
    // gaps from it over its own diameter.
    static constexpr float kBehindDegrees = 15;
    static constexpr float kBehindGaps[] = {1.0f, 4.0f};

    explicit CueBallPlacement(Table table);

    // Rates the next spots; true once every spot is rated.
    bool step();
    // The spot with the best rating, once rated; none when no spot is free.
    std::optional<platform::Vec3> best() const;
    const std::vector<platform::Vec3>& spots() const { return spots_; }

    // The rating of the best straight pot from `cue`: above 0 for a pot whose two lines are
    // clear of the other balls and whose cut is in range, higher the fuller the cut and the
    // shorter the lines; 0 when there is none.
    static float rate(const Table& table, platform::Vec3 cue);
    // The rating of the one pot of `target` into `pocket` from `cue`, as above.
    static float ratePot(const Table& table, platform::Vec3 cue, platform::Vec3 target,
                         platform::Vec3 pocket);
    // Where the cue ball's centre meets `target` to send it straight at `pocket`.
    static platform::Vec3 ghostPoint(const Table& table, platform::Vec3 target,
                                     platform::Vec3 pocket);
    // No ball covers a cue ball at `at`, it lies inside the area, and away from the spots
    // tried.
    static bool isFree(const Table& table, platform::Vec3 at);
    // Whether two tables hold the same balls at the same places.
    static bool sameLayout(const Table& a, const Table& b);

private:
    Table table_;
    std::vector<platform::Vec3> spots_;
    std::size_t next_ = 0;
    std::optional<platform::Vec3> best_;
    float bestRating_ = -1;
};
