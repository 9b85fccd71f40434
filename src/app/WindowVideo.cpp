#include "app/WindowVideo.h"

#include <future>
#include <thread>

#include "app/GameIcon.h"
#include "app/LookReach.h"
#include "look/HudArt.h"
#include "platform/audio/sdl/Mixer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/runtime.h"

namespace {

// Until a scene asks for another, the picture aims at 60 frames a second.
constexpr int kDefaultFrameRate = 60;
// The room round the table, near enough, as the window's first picture.
constexpr platform::Color kBackdrop{0.05f, 0.05f, 0.06f, 1.0f};

}  // namespace

WindowVideo::WindowVideo(platform::Engine& engine, const CommandLine& options)
    : engine_(engine), options_(options) {}

WindowVideo::~WindowVideo() {
    engine_.setDrawHook({});
}

bool WindowVideo::open(std::ostream& err) {
    // The HUD's pictures are drawn by our code, a good part of the wait for the first frame:
    // on a thread of their own while the window and its GL context open.
    std::future<platform::SpriteAtlas> hudArt = std::async(platform::kBackgroundLaunch, &HudArt::atlas);
    platform::Window::Options windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.fullscreen = options_.fullscreen;
    windowOptions.title = "Billiards";
    windowOptions.windowClass = "billiards";
    windowOptions.icon = GameIcon::image(GameIcon::kSizes.back());
    std::string error;
    window_ = platform::Window::open(engine_, windowOptions, error);
    if (!window_) {
        err << "billiards: cannot open the window: " << error << "\n";
        return false;
    }
    // The renderer's programs, the HUD and the scene take a while yet: the backdrop's colour
    // shows meanwhile, rather than an empty window frame.
    window_->showFilled(kBackdrop);
    renderer_ = platform::Renderer::create(engine_.log(), error);
    if (!renderer_) {
        err << "billiards: cannot draw in the window: " << error << "\n";
        return false;
    }
    ui_.emplace(hudArt.get(), &engine_.log());
    renderer_->setOverlay(
        [this] { ui_->draw(frameUi_, engine_.screen().width, engine_.screen().height); },
        [this] { return ui_->covered(); });
    renderer_->setReach(LookReach::of);
    engine_.setDrawHook([this] { draw(); });
    // Silent, after a one-line notice, on a machine without sound.
    engine_.audio().setDevice(platform::Mixer::open(engine_.log()));
    return true;
}

void WindowVideo::begin() {
    last_ = Clock::now();
}

bool WindowVideo::pumpEvents() {
    return window_->pumpEvents();
}

float WindowVideo::nextFrame(long frame) {
    frame_ = frame;
    const Clock::time_point now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return seconds;
}

void WindowVideo::draw() {
    frameUi_ = platform::UiRenderData::collect(engine_);
    const bool shotDue =
        !options_.screenshotPath.empty() && !tried_ && frame_ + 1 >= options_.screenshotFrames;
    drawn_ = still_.mustDraw(engine_, frameUi_, !window_->minimised()) || shotDue;
    if (!drawn_) return;
    renderer_->draw(engine_);
    // Read back before the swap: the back buffer holds this frame's picture.
    if (shotDue) {
        tried_ = true;
        shot_ = platform::Screenshot::save(options_.screenshotPath, window_->width(),
                                           window_->height(), &engine_.log());
        if (!shot_) engine_.application().quit();
    }
}

void WindowVideo::present() {
    if (drawn_) window_->swap();
}

void WindowVideo::pace() {
    const int rate = engine_.application().targetFrameRate > 0
                         ? engine_.application().targetFrameRate
                         : kDefaultFrameRate;
    std::this_thread::sleep_until(last_ + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(1.0 / rate)));
}

void WindowVideo::requestClose() {
    window_->requestClose();
}

bool WindowVideo::delivered(long frames, std::ostream& err) {
    if (options_.screenshotPath.empty() || shot_) return true;
    if (!tried_)
        err << "billiards: the window closed at frame " << frames
            << ", before the screenshot of frame " << options_.screenshotFrames << "\n";
    return false;
}
