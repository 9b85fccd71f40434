#include "app/RunLoop.h"

#include <string>

#include "app/InputScript.h"
#include "app/StopSignals.h"

using Next = RunHooks::Verdict::Next;

RunLoop::RunLoop(platform::Engine& engine, VideoBackend& video, RunHooks& hooks,
                 InputScript* script, std::ostream& err)
    : engine_(engine), video_(video), hooks_(hooks), script_(script), err_(err) {}

RunLoop::~RunLoop() {
    engine_.setSceneActivationHook({});
    engine_.setInputSource({});
}

int RunLoop::run(int scene, long frameLimit) {
    if (!video_.open(err_)) return 1;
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
    while (!engine_.application().quitRequested()) {
        if (!video_.pumpEvents() || StopSignals::requested()) break;
        engine_.frame(video_.nextFrame(frames_));
        video_.present();
        ++frames_;
        const RunHooks::Verdict verdict = judge();
        if (verdict.next == Next::Exit) return verdict.code;
        if (verdict.next == Next::End || video_.done()) return RunHooks::Ending::Asked;
        if (frameLimit > 0 && frames_ >= frameLimit) return RunHooks::Ending::FrameLimit;
        video_.pace();
    }
    return RunHooks::Ending::Stopped;
}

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
    if (!video_.delivered(frames_, err_)) return 1;
    hooks_.finish();
    if (script_ && !script_->finished() && hooks_.cutsOff(ending)) {
        err_ << script_->cutOff(frames_) << "\n";
        return 1;
    }
    return 0;
}
