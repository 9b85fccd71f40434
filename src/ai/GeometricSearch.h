#pragma once
// The geometric search (level 2): for each candidate it finds the pockets in reach of a fan of
// rays from the ball and scores the shot into each of them by casts alone, without simulating
// (lower is better). A shot whose paths and centre line run clean into a pocket is played at
// once; otherwise the best record, at the ghost-ball point for its pocket.

#include <array>
#include <vector>

#include "ai/BolasPosibles.h"
#include "ai/ShotSearch.h"
#include "ai/TableProbe.h"
#include "platform/math.h"

class PoolBall;
class ServedPlayer;

class GeometricSearch : public ShotSearch {
public:
    // The steps of the search, one a frame.
    enum class State {
        Start,
        NextCandidate,
        PlaceGhosts,
        FindPocketsInReach,
        NextPocket,
        NoPocketInReach,
        Choose,
        PlayChosen,
        PlayClean,
    };

    // From the object ball's centre to the ghost-ball point: one ball diameter.
    static constexpr float kGhostBallOffset = TableProbe::kGhostBallOffset;
    // Half the fan of directions in which a ball can be cut, in degrees.
    static constexpr float kFanDegrees = 40;
    // The thinnest cut the search plays, in degrees between the cue ball's line to the
    // ghost-ball point and the ball's line to the pocket. A thinner one leaves the cue ball a
    // graze of a few thousandths, which a fast cue ball passes through between two physics
    // steps: it touches nothing and the same shot comes back from the same spot.
    static constexpr float kMaxCutDegrees = 75;
    // Scores for shots the search could not test.
    static constexpr float kBlocked = 1e11f, kNoPocketYet = 1e12f, kNoPocketNow = 1e15f;
    static constexpr float kFallbackBallToPocket = 1e13f;
    // Scores of a centre line that ends in a pocket: the ball-sized sweep met something else
    // first, or met nothing at all.
    static constexpr float kSweepTouches = 0, kSweepMeetsNothing = 0.01f;

    GeometricSearch(TableProbe& probe, const ServedPlayer& player)
        : probe_(probe), player_(player) {}

    std::optional<ChosenShot> step() override;

    // To the nearest whole number, a half going to the even neighbour.
    static float redondear(float v);

    // What the search has found so far, for those who look at it.
    State state() const { return state_; }
    // The records of each candidate, in the order evaluated.
    const std::vector<BolasPosibles>& bolasUtilesPosibles() const { return records_; }
    // The pockets in reach of the current candidate.
    const std::array<bool, TableProbe::kPockets>& pocketsInReach() const { return inReach_; }
    // The pocket evaluated last.
    int lastPocket() const { return lastPocket_; }

private:
    std::optional<ChosenShot> begin(int candidates);
    void nextCandidate(int candidates);
    void placeGhosts();
    void findPocketsInReach();
    void nextPocket();
    void evaluatePocket(int k);
    // Whether another ball stands on the cue ball's path to its contact or on the ball's path
    // to the marker; `contact` becomes how far the cue ball runs before it meets its ball.
    bool pathBlocked(const PoolBall& target, platform::Vec3 cue, platform::Vec3 towardsGhost,
                     platform::Vec3 marker, float& contact);
    // Scores the line the ball takes from `b` along `e` for pocket k.
    void scoreCentreLine(platform::Vec3 b, platform::Vec3 e, int k, float ballToPocket);
    void noPocketInReach();
    std::optional<ChosenShot> chooseRecord();
    std::optional<ChosenShot> playChosen() const;
    // A shot towards `aim` at the power for the candidate and the pocket at `pocketAt`.
    std::optional<ChosenShot> play(int candidate, platform::Vec3 pocketAt,
                                   platform::Vec3 aim) const;
    void record(float score, platform::Vec3 aim, int marker, float ballToPocket);
    // The ghost-ball point for marker k: one diameter from the object ghost, level, on the
    // side away from the marker.
    platform::Vec3 ghostPoint(int k) const;
    // Whether the cue ball, running straight from its ghost to the ghost-ball point for marker
    // k, cuts the object ghost towards that marker no thinner than kMaxCutDegrees.
    bool cuttable(int k) const;
    bool onCandidate() const;

    TableProbe& probe_;
    const ServedPlayer& player_;
    State state_ = State::Start;
    std::vector<BolasPosibles> records_;
    // The next candidate to take up, and the one under evaluation.
    int next_ = 0;
    int current_ = 0;
    std::array<bool, TableProbe::kPockets> inReach_{};
    // The pockets in reach of the current candidate are known.
    bool reachKnown_ = false;
    // Some candidate so far had a pocket in reach.
    bool anyInReach_ = false;
    // A pocket of the current candidate has been evaluated.
    bool evaluatedOne_ = false;
    int nextPocket_ = 0;
    int lastPocket_ = 0;
    // The ghost-ball point of the pocket evaluated last.
    platform::Vec3 ghostPoint_{0};
    int chosenBall_ = 0;
    int chosenRecord_ = 0;
};
