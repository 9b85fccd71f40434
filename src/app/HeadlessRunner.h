#pragma once
// Runs the game without a window (NoVideo) through the one run loop: opens a scene, strikes the cue
// ball when asked, and prints each scene as it opens, the events, the pocketed balls and when every
// ball came to rest, and what the script prints. A decided match ends the run once its balls rest,
// unless the script goes on to its screens, and one the frames cut off undecided is said to be;
// each scene that opens again begins a new match's report. The report goes to `out`, what stops
// the run to `err`.

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunHooks.h"
#include "app/ShotReporter.h"
#include "platform/platform.h"

class InputScript;
class PoolBall;

class HeadlessRunner : private RunHooks {
public:
    // `script`, when given, plays the scene's humans and must outlive the run.
    HeadlessRunner(platform::Engine& engine, const CommandLine& options, std::ostream& out,
                   std::ostream& err, InputScript* script = nullptr);
    // Exit code: 0 when the run went as asked, 1 when the scene cannot be run as asked, a step
    // of the script could not be done, the run ended before the script did, the shot's balls
    // never rested or a match left to its players was not decided within the run's own frame
    // cap, 2 when a ball named by --place or --only is not on the table or cannot be put where
    // asked, 128 + the signal's number when SIGINT or SIGTERM stopped it.
    int run();

private:
    void print(const std::string& line) override;
    // Each scene a new match: the report of the last one ends there.
    void sceneOpened() override { reporter_.newMatch(); }
    // The table set up as asked, once every object has started, so that the balls keep their own
    // starting spots.
    Verdict started() override;
    Verdict afterFrame(long frame) override;
    // The report's summary.
    void finish() override;
    // The exit code of a run that played to its end: not 0 when it did not do what was asked,
    // with the line that says what was left.
    int unfinished();
    // A decided match leaves the rest of its script unplayed, as a match in a window would.
    bool cutsOff(Ending) const override { return reporter_.winnerLine().empty(); }

    // A decided match is over once its last balls are still, unless the script goes on to its
    // result screen.
    bool matchOver() const;
    // A script with no frame cap ends its run a while after its last step, once every ball
    // rests.
    bool scriptSettled();
    // The strike when due, then the rest of the balls it set going.
    Verdict playShot(long frame);
    bool strike();
    bool allBallsAtRest() const;
    // The last frame of the run: --frames, else the run's own cap.
    long frameLimit() const;
    // Leaves only the --only balls and puts the --place ones; the one-line error, if any.
    std::string setUpTable();
    // Leaves only the --only balls of `balls`; those left.
    std::vector<PoolBall*> keepOnly(const std::vector<PoolBall*>& balls);
    // Puts the --place balls, each of `balls` that is `kept`; the one-line error, if any.
    std::string place(const std::vector<PoolBall*>& balls, const std::vector<PoolBall*>& kept,
                      const std::string& where);
    // One trace line per moving ball, or at rest one per ball that moved since the strike.
    void trace(bool atRest);

    platform::Engine& engine_;
    const CommandLine& options_;
    std::ostream& out_;
    std::ostream& err_;
    InputScript* script_;
    ShotReporter reporter_;
    std::set<std::string> moved_;
    // Whether the run strikes the cue ball, has done so, and has seen every ball rest after it.
    const bool shot_;
    bool struck_;
    bool rested_ = false;
    long frame_ = 0;
    // Seconds of game time the finished script's balls have rested.
    float settled_ = 0;
    // A match the frame limit cut off before it was decided.
    bool unfinished_ = false;
};
