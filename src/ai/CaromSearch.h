#pragma once
// The computer's three-cushion search: it plays candidate strokes (directions all round the cue
// ball, at a few powers) on a copy of the table, a slice of physics steps a frame, and takes the
// stroke that scores, preferring a real three-cushion point, and among those the one whose
// neighbours score too. Without a point it takes a stroke that meets both balls, else the one
// whose cue ball came nearest the second ball after three cushions. Its strength is the number
// of candidates, level 0 a few and level 2 many (the master more), and its precision: level 2
// and the master try ever finer directions about their best strokes, then play their best few
// again a hair off their direction and take the one that still scores, since the real table,
// whose bodies have a history the copy lacks, may play a stroke a hair otherwise.

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "ai/ShotSearch.h"
#include "platform/math.h"

class CaromTable;
class ServedPlayer;

class CaromSearch : public ShotSearch {
public:
    // Physics steps of the copy played in one frame: a frame of the real table is three. About
    // 3 ms of a frame on a desktop core, within the pool searches' longest frame, so that level 2
    // thinks for about 420 frames (7 s at 60 frames a second) rather than for 20 s.
    static constexpr int kStepsPerFrame = 480;

    struct Strength {
        int directions = 0;
        std::vector<int> powers;
        // The best strokes tried again in finer directions about them, round after round each a
        // third as wide as the last, and the best then checked a hair off their direction.
        int refined = 0;
        int rounds = 0;
        int checked = 0;
    };
    static Strength strengthOf(int level);

    // `level` is the computer's (0 to 3); `officialRules` says which point it plays for.
    CaromSearch(const ServedPlayer& player, int level, bool officialRules);
    ~CaromSearch() override;

    bool runsFast() const override { return false; }
    std::optional<ChosenShot> step() override;

    // What the search found, for those who look at it.
    int trialsPlayed() const { return int(tried_.size()); }
    // Physics steps the copy played in the last frame.
    int lastFrameSteps() const { return lastFrameSteps_; }
    // The best stroke's score: 3 a three-cushion point, 2 the game's own carom, 1 to 1.2 both
    // balls with too few cushions, below 1 a miss.
    float bestScore() const { return best_ >= 0 ? tried_[std::size_t(best_)].score : 0; }

private:
    struct Candidate {
        // Radians about the table's vertical axis, and the cue's power in percent.
        float angle = 0;
        int power = 0;
        float score = 0;
        // The planned stroke this one checks; -1 for a planned one.
        int of = -1;
    };

    void plan();
    void refine();
    void check();
    // The indexes of the `count` best strokes tried that scored below `below`, best first.
    std::vector<std::size_t> bestTried(int count,
                                       float below = std::numeric_limits<float>::infinity()) const;
    void startNext();
    float judge() const;
    // The score with its neighbours' in direction at the same power: how sure a stroke is.
    float sureness(std::size_t i) const;
    // A checked stroke's score with its checks'.
    float checkedScore(int i) const;
    void pickBest();
    platform::Vec3 direction(float angle) const;
    ChosenShot chosen() const;

    const ServedPlayer& player_;
    const Strength strength_;
    const bool official_;
    std::unique_ptr<CaromTable> table_;
    float impulsePerPercent_ = 0;
    std::vector<Candidate> queue_;
    std::vector<Candidate> tried_;
    bool trialUnderWay_ = false;
    int rounds_ = 0;
    bool checked_ = false;
    std::vector<int> checkedOf_;
    int best_ = -1;
    int lastFrameSteps_ = 0;
};
