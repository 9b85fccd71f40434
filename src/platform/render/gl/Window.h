#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (or OpenGL ES 3.0 on
// request), without vertical sync, resizable and optionally full screen. It turns SDL's events
// into the engine's Input (mouse, fingers, keys, the wheel, whether it has the player's
// attention), keeps engine.screen() at the drawable size, toggles full screen on F11 and
// Alt+Return, and asks the application to quit when the window is closed.
//
// Screen points: SDL's y grows down from the top, ours grows up from the bottom, so a pointer
// at SDL (x, y) is at (x, height - 1 - y) in pixels of the drawable; fingers come normalized
// and are scaled to the drawable. Main thread only; one window at a time.

#include <map>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/TextureImage.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

class Engine;

class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool resizable = true;
        // Created but not shown (tests that only read pixels back).
        bool hidden = false;
        // OpenGL ES 3.0 instead of desktop OpenGL 3.3 core, as phones have.
        bool gles = false;
        // Multisampling of the default framebuffer; 0 for none (the renderer smooths its own
        // edges).
        int msaaSamples = 0;
        std::string title;
        // The window's class (X11's WM_CLASS, Wayland's app id): what a desktop matches with
        // the launcher's StartupWMClass. Empty leaves SDL's default, the program's name; the
        // user's SDL_VIDEO_X11_WMCLASS wins over it.
        std::string windowClass;
        // Straight-alpha RGBA; none when empty.
        TextureImage icon;
    };

    // Opens the window and makes its context current; nullptr with a one-line `error` (also
    // written to the engine's log) when SDL or the GL cannot.
    static std::unique_ptr<Window> open(Engine& engine, const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending SDL event to the engine's input; call once before each engine frame.
    // False once the window was asked to close (the application's quit is requested too).
    bool pumpEvents();
    // One SDL event, as pumpEvents handles it.
    void handleEvent(const SDL_Event& event);
    // Shows the frame drawn since the last swap.
    void swap();
    // Shows the window filled with `color` at once, before anything is drawn in it: the
    // window's first picture, while the game still builds what its first frame shows.
    void showFilled(Color color);
    // Queues the request the window's close button makes; the next pumpEvents handles it.
    void requestClose();

    void setFullscreen(bool on);
    // Asks for a new size in SDL's window coordinates, as a user dragging its border would; the
    // drawable and engine.screen() follow once the window system reports the change.
    void setSize(int width, int height);
    bool fullscreen() const { return fullscreen_; }
    // Minimised (or hidden) as the window system last said: nothing drawn can be seen.
    bool minimised() const { return minimised_; }
    bool closeRequested() const { return closeRequested_; }
    // The drawable's size in pixels (what the GL draws into, also in engine.screen()).
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window(Engine& engine, SDL_Window* window, void* context);
    void updateSize();
    // Pointer position in our pixels from SDL window coordinates.
    float pixelX(int x) const;
    float pixelY(int y) const;
    int fingerSlot(long long sdlFinger, bool allocate);

    Engine* engine_;
    SDL_Window* window_;
    void* context_;
    int width_ = 0, height_ = 0;
    // Window size in SDL's coordinates, which differ from pixels on high-density screens.
    int windowWidth_ = 0, windowHeight_ = 0;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool minimised_ = false;
    // SDL's finger ids are arbitrary; the game sees small numbers from 0, reused once free.
    std::map<long long, int> fingers_;
};

}  // namespace platform
