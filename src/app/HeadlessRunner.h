#pragma once
// Runs the game without a window at a fixed frame time, as fast as the CPU allows: opens a
// scene, strikes the cue ball when asked, and prints the events, the pocketed balls and when
// every ball came to rest. The report goes to `out`, what stops the run to `err`.

#include <ostream>

#include "app/CommandLine.h"
#include "platform/platform.h"

class InputScript;

class HeadlessRunner {
public:
    // `script`, when given, plays the scene's humans and must outlive the run.
    HeadlessRunner(platform::Engine& engine, const CommandLine& options, std::ostream& out,
                   std::ostream& err, InputScript* script = nullptr);
    // Exit code: 0 when the run went as asked, 1 when the scene cannot be run as asked or the
    // run ended before the script did.
    int run();

private:
    bool strike();
    bool allBallsAtRest() const;

    platform::Engine& engine_;
    const CommandLine& options_;
    std::ostream& out_;
    std::ostream& err_;
    InputScript* script_;
};
