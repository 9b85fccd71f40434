#include "platform/render/gl/Screenshot.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/runtime/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

TextureImage Screenshot::capture(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    TextureImage image(width, height, 4);
    std::vector<std::uint8_t> rows(image.pixels.size());
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    if (glGetError() != GL_NO_ERROR) return {};
    // The GL reads bottom row first.
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.pixels[std::size_t(y) * stride],
                    &rows[std::size_t(height - 1 - y) * stride], stride);
    return image;
}

bool Screenshot::writePng(const std::string& path, const TextureImage& image) {
    if (image.empty() || (image.channels != 3 && image.channels != 4)) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                          image.pixels.data(), image.width * image.channels) != 0;
}

bool Screenshot::save(const std::string& path, int width, int height, Log* log) {
    const TextureImage image = capture(width, height);
    if (image.empty()) {
        if (log)
            log->error("screenshot: could not read the picture back (" + std::to_string(width) +
                       "x" + std::to_string(height) + ")");
        return false;
    }
    if (!writePng(path, image)) {
        if (log) log->error("screenshot: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace platform
