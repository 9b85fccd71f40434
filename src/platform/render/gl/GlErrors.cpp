/*
 * Reads out pending GL errors after a pass, adds them to a running count and remembers the latest
 * one as text. The log is optional and gets only the first few; counting goes on after that.
 */
#include "platform/render/gl/GlErrors.h"

#include <epoxy/gl.h>

#include "platform/runtime/Log.h"

namespace platform {

const char* GlErrors::name(unsigned error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

int GlErrors::check(const char* where) {
    int found = 0;
    // Bounded: a lost context may report an error on every call.
    for (int i = 0; i < 16; ++i) {
        // Each call returns one error and clears it, so several calls may be needed before
        // GL_NO_ERROR.
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        ++found;
        last_ = std::string(where) + ": " + name(e);
        if (log_ && logged_ < kLoggedAtMost) {
            ++logged_;
            // The twentieth line says that it is the last one.
            log_->error("GL error in " + last_ +
                        (logged_ == kLoggedAtMost ? " (further GL errors are not logged)" : ""));
        }
    }
    count_ += found;
    return found;
}

}  // namespace platform
