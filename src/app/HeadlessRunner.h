#pragma once
// Runs the game without a window at a fixed frame time, as fast as the CPU allows: opens a
// scene, strikes the cue ball when asked, and prints each scene as it opens, the events, the
// pocketed balls and when every ball came to rest, and what the script prints. A decided match
// ends the run once its balls rest, unless the script goes on to its screens; each scene that
// opens again begins a new match's report. The report goes to `out`, what stops the run to
// `err`.

#include <ostream>
#include <set>
#include <string>

#include "app/CommandLine.h"
#include "platform/platform.h"

class InputScript;

class HeadlessRunner {
public:
    // `script`, when given, plays the scene's humans and must outlive the run.
    HeadlessRunner(platform::Engine& engine, const CommandLine& options, std::ostream& out,
                   std::ostream& err, InputScript* script = nullptr);
    // Exit code: 0 when the run went as asked, 1 when the scene cannot be run as asked, a step
    // of the script could not be done or the run ended before the script did, 2 when a ball named
    // by --place or --only is not on the table or cannot be put where asked.
    int run();

private:
    bool strike();
    bool allBallsAtRest() const;
    // Leaves only the --only balls and puts the --place ones; the one-line error, if any.
    std::string setUpTable();
    // One trace line per moving ball, or at rest one per ball that moved since the strike.
    void trace(bool atRest);

    platform::Engine& engine_;
    const CommandLine& options_;
    std::ostream& out_;
    std::ostream& err_;
    InputScript* script_;
    std::set<std::string> moved_;
};
