#pragma once
// The simulated search (level 1): it strikes each candidate in turn with the invisible ghost
// pair, one trial at a time, and projects the struck ghost's direction to the rails. Each
// candidate is first struck full; when no full trial runs into a pocket, each is struck again
// at its ghost-ball points for the pockets it can be cut into, straightest cut first. The first
// trial that runs into a pocket is played at once; otherwise the trial, full or cut, whose rail
// point fell nearest a pocket, or with none the first candidate, full.

#include <optional>
#include <vector>

#include "ai/ShotSearch.h"
#include "platform/math.h"

class ServedPlayer;
class TableProbe;

class SimulatedSearch : public ShotSearch {
public:
    // A trial without both contacts after this many seconds of scaled time is given up.
    static constexpr float kTrialSeconds = 1.0f;
    // How far the struck ghost must have moved before its direction counts.
    static constexpr float kMinMove = 0.01f;
    // The thinnest cut tried, in degrees; a cut within kFullDegrees of full is the full trial's.
    static constexpr float kMaxCutDegrees = 60;
    static constexpr float kFullDegrees = 2;

    // Trials strike the cue ghost with `power` times the line to the ball.
    SimulatedSearch(TableProbe& probe, const ServedPlayer& player, int power)
        : probe_(probe), player_(player), power_(power) {}

    void elapse(float seconds) override { trialSeconds_ += seconds; }
    std::optional<ChosenShot> step() override;
    void physicsStep() override;

    // What the search has found so far, for those who look at it.
    int nextCandidate() const { return next_; }
    // The full trials are over and the cut trials under way.
    bool cutting() const { return cutting_; }
    bool trialUnderWay() const { return trialUnderWay_; }
    // Scaled seconds since the last trial began.
    float trialSeconds() const { return trialSeconds_; }
    // Unit direction the struck ghost took in the last trial read.
    platform::Vec3 struckDirection() const { return struckDirection_; }
    // The chosen pocket marker, and the best distance from a marker to a rail point so far
    // (-1 while there is none).
    int chosenPocket() const { return pocket_; }
    float bestRailDistance() const { return bestRailDistance_; }

private:
    void startTrial();
    // The ghost-ball points of `candidate` for the pockets it can be cut into, straightest
    // first; empty when it is gone.
    std::vector<platform::Vec3> cutsOf(int candidate) const;
    // Moves on to the next candidate that has a cut left to try; false when none has.
    bool nextCut();
    void watchTrial();
    // Projects the struck ghost's direction to the rails and keeps what it meets.
    void readTrial();
    void keepNearestPocket(platform::Vec3 railPoint);
    void nextTrial();
    std::optional<ChosenShot> choose() const;

    TableProbe& probe_;
    const ServedPlayer& player_;
    const int power_;
    // Still working through the candidates.
    bool working_ = true;
    bool trialUnderWay_ = false;
    int next_ = 0;
    float trialSeconds_ = 0;
    // Where the object ghost was placed for the trial.
    platform::Vec3 placedAt_{0};
    platform::Vec3 struckDirection_{0};
    // Where the struck ghost was at the first physics step after both contacts. At time scale 4
    // a frame runs a dozen steps, and a fast ghost may reach a rail and rebound before the frame
    // could read it.
    bool struckSeen_ = false;
    platform::Vec3 struckAt_{0};
    float bestRailDistance_ = -1;
    int pocket_ = 0;
    int chosen_ = 0;
    // The cut trials: the aims of the candidate under trial and the one tried now.
    bool cutting_ = false;
    std::vector<platform::Vec3> cuts_;
    std::size_t cut_ = 0;
    platform::Vec3 aim_{0};
    // The ghost-ball point of the cut that potted; none for a full shot.
    std::optional<platform::Vec3> chosenCut_;
    // Without a pot: the ghost-ball point of the cut whose rail point fell nearest a pocket,
    // when a cut did better than every full trial.
    std::optional<platform::Vec3> nearestCut_;
};
