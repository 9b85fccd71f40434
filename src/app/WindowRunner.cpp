/*
 * Opens the window, then the renderer, ties the engine's hooks to both and loops until something
 * ends the run. Each pass pumps events, runs one engine frame, swaps if the draw hook drew, and
 * sleeps out the rest of the frame's time. The hook and the loop share locals of `run`: `drawn`
 * decides the swap, `shot` and `tried` the screenshot's outcome. The exit code follows from how
 * the loop ended.
 */
#include "app/WindowRunner.h"

#include <chrono>
#include <thread>

#include "app/InputScript.h"
#include "app/StillPicture.h"
#include "app/StopSignals.h"
#include "look/HudArt.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/render/gl/Window.h"

namespace {

// Until a scene asks for another, the picture aims at 60 frames a second.
constexpr int kDefaultFrameRate = 60;

}  // namespace

WindowRunner::WindowRunner(platform::Engine& engine, const CommandLine& options, std::ostream& out,
                           std::ostream& err, InputScript* script)
    : engine_(engine), options_(options), out_(out), err_(err), script_(script) {}

int WindowRunner::run() {
    platform::Window::Options windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.fullscreen = options_.fullscreen;
    windowOptions.title = "Billiards";
    std::string error;
    auto window = platform::Window::open(engine_, windowOptions, error);
    if (!window) {
        err_ << "billiards: cannot open the window: " << error << "\n";
        return 1;
    }
    auto renderer = platform::Renderer::create(engine_.log(), error);
    if (!renderer) {
        err_ << "billiards: cannot draw in the window: " << error << "\n";
        return 1;
    }
    platform::UiRenderer ui(HudArt::atlas(), &engine_.log());
    platform::UiRenderData frameUi;
    // The overlay reads `frameUi` by reference at drawing time, so the draw hook has to fill it
    // before it calls the renderer.
    renderer->setOverlay(
        [&] { ui.draw(frameUi, engine_.screen().width, engine_.screen().height); });

    long frames = 0;
    bool shot = false;
    // Set once the picture was tried; a failure has been logged.
    bool tried = false;
    // A picture that would be the one on the screen is neither drawn nor swapped in.
    StillPicture still;
    bool drawn = false;
    engine_.setDrawHook([&] {
        frameUi = platform::UiRenderData::collect(engine_);
        // `frames` counts finished frames, so the one being drawn is `frames + 1`: a screenshot of
        // frame 10 falls due while `frames` is 9.
        const bool shotDue =
            !options_.screenshotPath.empty() && !tried && frames + 1 >= options_.screenshotFrames;
        // `mustDraw` stands first so that it runs even when a screenshot is due; short-circuited,
        // it would not record the picture drawn here.
        drawn = still.mustDraw(engine_, frameUi) || shotDue;
        if (!drawn) return;
        renderer->draw(engine_);
        // Read back before the swap: the back buffer holds this frame's picture.
        if (shotDue) {
            tried = true;
            shot = platform::Screenshot::save(options_.screenshotPath, window->width(),
                                              window->height(), &engine_.log());
            // A failed save ends the loop through the quit request; `shot` stays false, which
            // makes the exit code 1.
            if (!shot) engine_.application().quit();
        }
    });
    // Set before the first scene is opened, so that one is named too.
    engine_.setSceneActivationHook([this](platform::Scene& scene) {
        out_ << "scene " << scene.index() << " " << scene.name() << std::endl;
    });
    if (script_) {
        engine_.setInputSource(
            [this](long frame, platform::Input& input) { script_->feed(engine_, frame, input); });
        script_->setPrinter([this](const std::string& text) { out_ << text << std::endl; });
        script_->setCloser([&window] { window->requestClose(); });
    }
    // Silent, after a one-line notice, on a machine without sound.
    engine_.audio().openDevice(engine_.log());
    if (!engine_.openScene(options_.scene)) {
        err_ << "billiards: scene " << options_.scene << " is not in the build\n";
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine_.application().quitRequested()) {
        if (!window->pumpEvents() || StopSignals::requested()) break;
        const auto now = Clock::now();
        // The time runs from the start of one pass to the start of the next, sleep included; the
        // first frame gets almost zero.
        engine_.frame(std::chrono::duration<float>(now - last).count());
        last = now;
        // After a swap the back buffer's content is undefined, so a frame that drew nothing must
        // not swap.
        if (drawn) window->swap();
        ++frames;
        if (script_ && !script_->failure().empty()) {
            engine_.setDrawHook({});
            err_ << script_->failure() << "\n";
            return 1;
        }
        if (shot || (options_.frames > 0 && frames >= options_.frames)) break;
        const int rate = engine_.application().targetFrameRate > 0
                             ? engine_.application().targetFrameRate
                             : kDefaultFrameRate;
        // Counted from the start of the pass: at 60 frames a second a frame that took 5 ms sleeps
        // about 11.7 ms, and one that took 20 ms does not sleep, nor is its delay made up later.
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(1.0 / rate)));
    }
    // The hook holds references to locals of this function, so it is taken out before they go.
    engine_.setDrawHook({});
    if (!options_.screenshotPath.empty() && !shot) {
        if (!tried)
            err_ << "billiards: the window closed at frame " << frames
                 << ", before the screenshot of frame " << options_.screenshotFrames << "\n";
        return 1;
    }
    // The script may go on past a screenshot, which ends the run as asked.
    if (script_ && !shot && !script_->finished() && options_.frames > 0 &&
        frames >= options_.frames) {
        err_ << script_->cutOff(frames) << "\n";
        return 1;
    }
    // A window closed by the player ends here even with the script unfinished; only reaching the
    // frame cap makes that a failure.
    return 0;
}
