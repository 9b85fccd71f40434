#pragma once
// What the window manager reads off a window of ours: its class (which a launcher's
// StartupWMClass names) and its _NET_WM_ICON (width, height, then ARGB pixels, for each size).
// Apart from the tests because Xlib's macros (None, Bool, Status) clash with GoogleTest.

#include <string>
#include <vector>

struct SDL_Window;

struct WindowManagerView {
    std::string resName, resClass;
    std::vector<unsigned long> icon;

    // Empty when the window is not on an X display.
    static WindowManagerView of(SDL_Window* window);
};
