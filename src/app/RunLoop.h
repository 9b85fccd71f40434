#pragma once
// The one frame loop of a run, in a window or without one: opens the scene, names each scene
// that becomes active, lets the input script play and print, and ends the run on a quit, a
// closed window, a stop signal, the frame cap, a failed script step, or what the runner or the
// pictures ask; a script the run cut short fails it when the runner says so. Where the pictures
// go and how time passes is the video backend's; what the run reports is the runner's hooks'.

#include <optional>
#include <ostream>
#include <variant>

#include "app/RunHooks.h"
#include "app/VideoBackend.h"
#include "platform/platform.h"

class InputScript;

class RunLoop {
public:
    // `script`, when given, plays through the input and must outlive the loop.
    RunLoop(platform::Engine& engine, VideoBackend& video, RunHooks& hooks, InputScript* script,
            std::ostream& err);
    // The loop's hooks leave the engine with it.
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Opens `scene` and plays it for at most `frameLimit` frames, none for 0. Exit code: 0 when
    // the run went as asked, 1 when the pictures or the scene cannot be made or the script
    // failed, else what the hooks stopped the run with.
    int run(int scene, long frameLimit);

private:
    // The scene lines and the script, through the hooks and the pictures.
    void wire();
    // Plays the frames; how they ended, or the exit code that stopped them.
    std::variant<RunHooks::Ending, int> play(long frameLimit);
    // Plays one frame; how the frames ended, or the exit code, once they have.
    std::optional<std::variant<RunHooks::Ending, int>> step(long frameLimit);
#ifdef __EMSCRIPTEN__
    // Hands the frames to the browser's own loop; never returns.
    void playInBrowser(long frameLimit);
    long browserFrameLimit_ = 0;
#endif
    // What the hooks and the script make of the frame just played.
    RunHooks::Verdict judge();
    // The exit code of frames that ended so.
    int finish(RunHooks::Ending ending);

    platform::Engine& engine_;
    VideoBackend& video_;
    RunHooks& hooks_;
    InputScript* script_;
    std::ostream& err_;
    long frames_ = 0;
};
