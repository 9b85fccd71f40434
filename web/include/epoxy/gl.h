// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, with every entry point
// linked by Emscripten, so the renderer's two questions of its context have fixed answers.
#pragma once

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

inline bool epoxy_is_desktop_gl() {
    return false;
}

// The context's version as epoxy gives it: major times ten plus minor.
inline int epoxy_gl_version() {
    return 30;
}
