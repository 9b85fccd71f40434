/*
 * Reads a window's class hint and icon property back from the X server through the display and
 * window handles SDL holds, copying both into a plain struct; whatever can't be read stays empty.
 */
#include "WindowManagerView.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

WindowManagerView WindowManagerView::of(SDL_Window* window) {
    WindowManagerView view;
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return view;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XClassHint hint{};
    if (XGetClassHint(display, xwindow, &hint)) {
        view.resName = hint.res_name;
        view.resClass = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length limit counts 32-bit units, so 1L << 20 reads at most 4 MiB.
    if (XGetWindowProperty(display, xwindow, netWmIcon, 0, 1L << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        // Format 32 comes as longs, whatever their width.
        const auto* words = reinterpret_cast<const unsigned long*>(data);
        // The count is in items, not bytes: one 16x16 icon gives 2 + 256 = 258.
        view.icon.assign(words, words + count);
        XFree(data);
    }
    return view;
}
