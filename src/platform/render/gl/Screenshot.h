#pragma once
// Reads back the picture just drawn (the default framebuffer's back buffer, before the swap)
// and writes it as a PNG. Needs the window's GL context current.

#include <string>

#include "platform/render/TextureImage.h"

namespace platform {

class Log;

class Screenshot {
public:
    // RGBA pixels of the lower-left `width` × `height` of the picture, rows from the top as in
    // an image file; empty when nothing could be read.
    static TextureImage capture(int width, int height);
    // Captures and writes `path`; false with a one-line message in `log` when it cannot.
    static bool save(const std::string& path, int width, int height, Log* log = nullptr);
    // Writes an RGBA or RGB image as a PNG, replacing the file at `path` only once the new one
    // is whole; false, with the reason in `why`, when it cannot. What is not a regular file (a
    // folder, a device) is never written to.
    static bool writePng(const std::string& path, const TextureImage& image,
                         std::string* why = nullptr);
};

}  // namespace platform
