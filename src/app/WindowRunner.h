#pragma once
// Runs the game in a window (WindowVideo) through the one run loop. Each scene that becomes
// active is named on `out` ("scene 3 8BallRace"), as is what the script prints.

#include <ostream>

#include "app/CommandLine.h"
#include "app/RunHooks.h"
#ifdef __EMSCRIPTEN__
#include "app/ShotReporter.h"
#endif
#include "platform/platform.h"

class InputScript;

class WindowRunner : private RunHooks {
public:
    // `script`, when given, adds scripted presses to the window's own input and must outlive
    // the run.
    WindowRunner(platform::Engine& engine, const CommandLine& options, std::ostream& out,
                 std::ostream& err, InputScript* script = nullptr);
    // Exit code: 0 after a clean quit, 1 when no window or picture could be made, a step of the
    // script could not be done, or the frame cap ended the run before the script did.
    int run();

private:
    void print(const std::string& line) override;
    void sceneMissing(int scene) override;
    // Closing the window or quitting leaves the rest of the script, as a player would.
    bool cutsOff(Ending ending) const override { return ending == Ending::FrameLimit; }

    platform::Engine& engine_;
    const CommandLine& options_;
    std::ostream& out_;
    std::ostream& err_;
    InputScript* script_;
#ifdef __EMSCRIPTEN__
    // In the browser the console also gets the headless report's lines of every match played
    // in the page, so that what reads a headless run reads the page's matches the same way.
    void sceneOpened() override { reporter_.newMatch(); }
    ShotReporter reporter_;
#endif
};
