#include "platform/render/gl/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/Engine.h"

namespace platform {

namespace {

constexpr const char* kNoDisplay =
    "no display to show the window on (DISPLAY is not set or cannot be reached; --headless runs "
    "without one)";

// Starting and quitting must name the same subsystems, because SDL counts the users of each.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            return std::nullopt;
    }
}

// F11, or Alt with Return, as desktop games and players' habits have it.
bool isFullscreenToggle(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 ||
           ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0);
}

// Input's buttons: 0 primary, 1 secondary, 2 middle.
int buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Further buttons, such as the side ones, give -1 and are ignored by handleEvent().
        default:
            return -1;
    }
}

// SDL reads these when it creates the window and the context, so they must be set before both. The
// reset keeps values from an earlier attempt from leaking into this one.
void setAttributes(const Window::Options& o, int samples) {
    SDL_GL_ResetAttributes();
    if (o.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

void setIcon(SDL_Window* window, const TextureImage& icon) {
    if (icon.empty() || icon.channels != 4) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32,
        icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Window pixels one of Mesa's software rasteriser threads keeps up with at the game's frame
// rate: by default it starts one per CPU, and for a table-sized window most of them only wait
// and switch, which costs more CPU than the drawing.
constexpr double kPixelsPerRasteriserThread = 1.0e6;

// Chooses llvmpipe's threads for a window of `width` x `height` pixels unless the user has;
// the count set, or 0 when the user's own stands. It must be set before the driver's screen is
// made, which is when the window's visual is chosen; a GPU's driver never reads it.
int chooseRasteriserThreads(int width, int height) {
    // A window opened earlier in the same run set it: that value is still the game's choice.
    static std::string chosen;
    if (const char* own = std::getenv("LP_NUM_THREADS"); own && *own && own != chosen) return 0;
    const double pixels = double(width) * double(height);
    const int cpus = std::max(SDL_GetCPUCount(), 1);
    const int threads = std::clamp(int(std::ceil(pixels / kPixelsPerRasteriserThread)), 1, cpus);
    chosen = std::to_string(threads);
    setenv("LP_NUM_THREADS", chosen.c_str(), 1);
    return threads;
}

// One line on the renderer the context runs on, and its threads when it is Mesa's software one.
std::string describeRenderer(int chosenThreads, int width, int height) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string line = std::string("window: renderer ") + (name ? name : "unknown");
    if (!name || std::string_view(name).find("llvmpipe") == std::string_view::npos) return line;
    const char* threads = std::getenv("LP_NUM_THREADS");
    if (chosenThreads > 0)
        line += ", " + std::to_string(chosenThreads) + " rasteriser thread" +
                (chosenThreads == 1 ? "" : "s") + " chosen for " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels (LP_NUM_THREADS sets them)";
    else
        line += std::string(", LP_NUM_THREADS=") + (threads ? threads : "?") + " as set";
    return line;
}

}  // namespace

std::unique_ptr<Window> Window::open(Engine& engine, const Options& options, std::string& error) {
    // The caller reports the failure, once.
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        error = std::move(why);
        return nullptr;
    };
    if (options.width <= 0 || options.height <= 0)
        return fail("size must be positive, got " + std::to_string(options.width) + "x" +
                    std::to_string(options.height));
    // Fingers arrive as finger events; mouse events that SDL makes up from them are ignored
    // below, and no made-up touches come from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef __EMSCRIPTEN__
    // The page's canvas is the display, and WebGL 2 is OpenGL ES 3.0.
    Options o = options;
    o.gles = true;
    const bool named = true;
#else
    const Options& o = options;
    // Without a display SDL would probe Wayland (whose library prints to the terminal) and then
    // fall back to its offscreen driver: a window nobody sees, and a game that seems to run. A
    // driver named by the user (SDL_VIDEODRIVER) is theirs to choose, offscreen included.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool named = driver && *driver;
    const bool x11 = std::getenv("DISPLAY"), wayland = std::getenv("WAYLAND_DISPLAY");
    if (!named && !x11 && !wayland) return fail(kNoDisplay);
    // Only the kind of display the session has is tried.
    if (!named && x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    // SDL 2.26 reads the class only from the environment, when it creates the window.
    if (!options.windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
#endif
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return fail(named ? std::string("cannot start SDL video: ") + SDL_GetError() : kNoDisplay);
    if (!named && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        SDL_QuitSubSystem(kSubsystems);
        return fail(kNoDisplay);
    }

    int drawnWidth = options.width, drawnHeight = options.height;
    if (SDL_DisplayMode desktop; options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        drawnWidth = desktop.w;
        drawnHeight = desktop.h;
    }
    const int chosenThreads = chooseRasteriserThreads(drawnWidth, drawnHeight);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Without multisampling when the display offers none.
    for (int samples : {options.msaaSamples, 0}) {
        setAttributes(o, std::max(samples, 0));
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) break;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        if (samples == 0) break;
    }
    if (!context) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(kSubsystems);
        return fail(std::string("cannot create an OpenGL ") +
                    (o.gles ? "ES 3.0" : "3.3 core") + " context: " + why);
    }
    SDL_GL_MakeCurrent(window, context);
    engine.log().info(describeRenderer(chosenThreads, drawnWidth, drawnHeight));
    setIcon(window, options.icon);
    // The game paces its own frames.
    SDL_GL_SetSwapInterval(0);
    std::unique_ptr<Window> w(new Window(engine, window, context));
    w->fullscreen_ = options.fullscreen;
    return w;
}

Window::Window(Engine& engine, SDL_Window* window, void* context)
    : engine_(&engine), window_(window), context_(context) {
    // Done before any event arrives, so the pointer conversion has sizes to divide by and the
    // engine knows its screen.
    updateSize();
    if (SDL_GetNumTouchDevices() > 0) engine.input().setTouchSupported(true);
}

Window::~Window() {
    // Released in reverse order of creation: the context is detached and deleted while its window
    // exists, and the window goes before the video subsystem.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

void Window::updateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    // pixelX() and pixelY() divide by these, so they are kept at 1 or more. Falling back to the
    // drawable size makes the scale 1 where that size is known.
    if (windowWidth_ <= 0) windowWidth_ = std::max(width_, 1);
    if (windowHeight_ <= 0) windowHeight_ = std::max(height_, 1);
    engine_->screen().width = width_;
    engine_->screen().height = height_;
}

// With a drawable 2560 wide and a window 1280 wide, x = 100 becomes 200.
float Window::pixelX(int x) const {
    return float(x) * float(width_) / float(windowWidth_);
}

// Scales and flips: with 1440 pixels for a window 720 high, y = 0 becomes 1439 and y = 719 becomes
// 1.
float Window::pixelY(int y) const {
    return float(height_ - 1) - float(y) * float(height_) / float(windowHeight_);
}

// Returns the finger's number, or the lowest free one if a new finger may be added. With 0, 1 and
// 2 down, lifting 1 makes the next finger 1 again while 0 and 2 keep theirs. An unknown finger
// gives -1 when allocate is false.
int Window::fingerSlot(long long sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& finger) { return finger.second == slot; }))
        ++slot;
    fingers_[sdlFinger] = slot;
    return slot;
}

// Goes through SDL's queue, so closeRequested() stays as it was until the event is handled.
void Window::requestClose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&e);
}

bool Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    // The flag is not reset, so every later call returns false as well.
    return !closeRequested_;
}

void Window::handleEvent(const SDL_Event& e) {
    Input& input = engine_->input();
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            engine_->application().quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                closeRequested_ = true;
                engine_->application().quit();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       e.window.event == SDL_WINDOWEVENT_RESIZED) {
                updateSize();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                minimised_ = true;
                input.pushAttention(false);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                minimised_ = false;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.pushAttention(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                minimised_ = false;
                input.pushAttention(true);
            }
            break;
        case SDL_MOUSEWHEEL: {
            const float notches = float(e.wheel.y);
            input.pushWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (const int b = buttonOf(e.button.button); b >= 0)
                input.pushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                      {pixelX(e.button.x), pixelY(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.pushMouseMove({pixelX(e.motion.x), pixelY(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            input.setTouchSupported(true);
            const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            const Vec2 p(e.tfinger.x * float(width_ - 1),
                         (1.0f - e.tfinger.y) * float(height_ - 1));
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input.pushTouch(slot, phase, p);
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            // Full screen is the window's own business: the game never sees these presses.
            if (isFullscreenToggle(e.key.keysym)) {
                if (e.type == SDL_KEYDOWN) setFullscreen(!fullscreen_);
                break;
            }
            if (const auto k = keyOf(e.key.keysym.sym)) input.pushKey(*k, e.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::showFilled(Color color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    swap();
}

// The flag changes only after SDL accepts, so fullscreen() keeps the old mode on failure. The
// sizes are read again at once, without waiting for the resize event.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine_->log().warning(std::string("window: cannot change full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    updateSize();
}

void Window::setSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine_->log().warning("window: size must be positive, got " + std::to_string(width) + "x" +
                               std::to_string(height));
        return;
    }
    // The cached sizes are left alone here; the resize event brings them up to date through
    // updateSize().
    SDL_SetWindowSize(window_, width, height);
}

}  // namespace platform
