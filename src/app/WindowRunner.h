#pragma once
// Runs the game in a window: SDL events into the input, one engine frame per picture, the 3D
// scene and the UI drawn, frames paced to the target rate without vertical sync, and a
// screenshot after a given number of frames when asked. Each scene that becomes active is
// named on `out` ("scene 3 8BallRace"), as is what the script prints.

#include <ostream>

#include "app/CommandLine.h"
#include "platform/platform.h"

class InputScript;

class WindowRunner {
public:
    // `script`, when given, adds scripted presses to the window's own input and must outlive
    // the run.
    WindowRunner(platform::Engine& engine, const CommandLine& options, std::ostream& out,
                 std::ostream& err, InputScript* script = nullptr);
    // Exit code: 0 after a clean quit, 1 when no window or picture could be made, a step of the
    // script could not be done, or the frame cap ended the run before the script did.
    int run();

private:
    platform::Engine& engine_;
    const CommandLine& options_;
    std::ostream& out_;
    std::ostream& err_;
    InputScript* script_;
};
