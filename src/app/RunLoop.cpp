/*
 * Drives a run from opening the pictures to its exit code. The hooks and script are wired to the
 * engine before the scene opens; then each step checks for a stop, plays and presents one frame
 * and has it judged. A step yields nothing while play goes on, an ending to be settled by
 * `finish`, or an exit code that skips it. In a browser with real-time pictures, the same step is
 * called from the page's animation loop.
 */
#include "app/RunLoop.h"

#include <string>

#include "app/InputScript.h"
#include "app/StopSignals.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/BrowserProbe.h"
#endif

using Next = RunHooks::Verdict::Next;

RunLoop::RunLoop(platform::Engine& engine, VideoBackend& video, RunHooks& hooks,
                 InputScript* script, std::ostream& err)
    : engine_(engine), video_(video), hooks_(hooks), script_(script), err_(err) {}

// Both callbacks capture this loop, so they are cleared before the engine could call into a
// destroyed object.
RunLoop::~RunLoop() {
    engine_.setSceneActivationHook({});
    engine_.setInputSource({});
}

int RunLoop::run(int scene, long frameLimit) {
    if (!video_.open(err_)) return 1;
    // Comes before the scene opens, so that the first scene's activation is announced too.
    wire();
    if (!engine_.openScene(scene)) {
        hooks_.sceneMissing(scene);
        return 1;
    }
    video_.begin();
    const std::variant<RunHooks::Ending, int> played = play(frameLimit);
    if (const int* code = std::get_if<int>(&played)) return *code;
    return finish(std::get<RunHooks::Ending>(played));
}

void RunLoop::wire() {
    engine_.setSceneActivationHook([this](platform::Scene& scene) {
        hooks_.sceneOpened();
        hooks_.print("scene " + std::to_string(scene.index()) + " " + scene.name());
    });
    if (!script_) return;
    engine_.setInputSource(
        [this](long frame, platform::Input& input) { script_->feed(engine_, frame, input); });
    script_->setPrinter([this](const std::string& text) { hooks_.print(text); });
    script_->setCloser([this] { video_.requestClose(); });
}

std::variant<RunHooks::Ending, int> RunLoop::play(long frameLimit) {
#ifdef __EMSCRIPTEN__
    // Does not return, so the loop below serves only pictures that do not run in real time.
    if (video_.realTime()) playInBrowser(frameLimit);
#endif
    for (;;) {
        if (auto ended = step(frameLimit)) return *ended;
        video_.pace();
    }
}

std::optional<std::variant<RunHooks::Ending, int>> RunLoop::step(long frameLimit) {
    // Checked before the frame, so a quit raised during one frame ends the run before the next is
    // played.
    if (engine_.application().quitRequested() || !video_.pumpEvents() ||
        StopSignals::requested())
        return RunHooks::Ending::Stopped;
    // `frames_` is still the count of earlier frames here, so the backend numbers frames from 0
    // while the hooks count from 1.
    engine_.frame(video_.nextFrame(frames_));
    video_.present();
    ++frames_;
    const RunHooks::Verdict verdict = judge();
    if (verdict.next == Next::Exit) return verdict.code;
    if (verdict.next == Next::End || video_.done()) return RunHooks::Ending::Asked;
    if (frameLimit > 0 && frames_ >= frameLimit) return RunHooks::Ending::FrameLimit;
    return std::nullopt;
}

#ifdef __EMSCRIPTEN__
// A page's script must return for the browser to draw and to deliver events: the frames are the
// browser's animation frames, one step each, while the caller's stack stays as it is (the loop
// never returns into it). The run ends the program with its exit code.
void RunLoop::playInBrowser(long frameLimit) {
    // The browser's callback gets only a pointer to the loop, so the limit is kept in a member.
    browserFrameLimit_ = frameLimit;
    BrowserProbe::attach(engine_);
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto& loop = *static_cast<RunLoop*>(self);
            const auto ended = loop.step(loop.browserFrameLimit_);
            if (!ended) return;
            emscripten_cancel_main_loop();
            const int* code = std::get_if<int>(&*ended);
            emscripten_force_exit(code ? *code : loop.finish(std::get<RunHooks::Ending>(*ended)));
        },
        this, 0, true);
}
#endif

// A script failure is judged before `afterFrame`, so it ends the run with 1 whatever the runner
// would have said of that frame.
RunHooks::Verdict RunLoop::judge() {
    if (frames_ == 1) {
        const RunHooks::Verdict started = hooks_.started();
        if (started.next != Next::PlayOn) return started;
    }
    if (script_ && !script_->failure().empty()) {
        err_ << script_->failure() << "\n";
        return RunHooks::Verdict::exit(1);
    }
    return hooks_.afterFrame(frames_);
}

int RunLoop::finish(RunHooks::Ending ending) {
    // Failed pictures end the run with 1 before the hooks' `finish`, which may therefore rely on
    // them.
    if (!video_.delivered(frames_, err_)) return 1;
    hooks_.finish();
    if (script_ && !script_->finished() && hooks_.cutsOff(ending)) {
        err_ << script_->cutOff(frames_) << "\n";
        return 1;
    }
    return 0;
}
