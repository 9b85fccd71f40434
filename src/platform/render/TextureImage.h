#pragma once
// Pixels in memory: `layers` images of width × height with `channels` bytes each, rows from the
// top. Textures made at start-up and screenshots read back both use it.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

struct TextureImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    int layers = 1;
    std::vector<std::uint8_t> pixels;

    TextureImage() = default;
    TextureImage(int w, int h, int c, int l = 1)
        : width(w),
          height(h),
          channels(c),
          layers(l),
          pixels(std::size_t(w) * std::size_t(h) * std::size_t(c) * std::size_t(l), 0) {}

    bool empty() const { return pixels.empty(); }
    std::size_t index(int x, int y, int channel = 0, int layer = 0) const {
        return ((std::size_t(layer) * std::size_t(height) + std::size_t(y)) * std::size_t(width) +
                std::size_t(x)) *
                   std::size_t(channels) +
               std::size_t(channel);
    }
    std::uint8_t at(int x, int y, int channel = 0, int layer = 0) const {
        return pixels[index(x, y, channel, layer)];
    }
    std::uint8_t& at(int x, int y, int channel = 0, int layer = 0) {
        return pixels[index(x, y, channel, layer)];
    }

    // The next mipmap level: half the size on each axis (at least 1), each texel the mean of
    // the 2×2 it covers. Made on the CPU, since the software renderer's own mipmapping
    // compiles shaders and costs a large part of the start-up.
    TextureImage halved() const {
        TextureImage h(width > 1 ? width / 2 : 1, height > 1 ? height / 2 : 1, channels, layers);
        for (int l = 0; l < layers; ++l)
            for (int y = 0; y < h.height; ++y)
                for (int x = 0; x < h.width; ++x)
                    for (int c = 0; c < channels; ++c) {
                        const int x0 = std::min(2 * x, width - 1),
                                  x1 = std::min(2 * x + 1, width - 1);
                        const int y0 = std::min(2 * y, height - 1),
                                  y1 = std::min(2 * y + 1, height - 1);
                        const int sum = at(x0, y0, c, l) + at(x1, y0, c, l) + at(x0, y1, c, l) +
                                        at(x1, y1, c, l);
                        h.at(x, y, c, l) = std::uint8_t((sum + 2) / 4);
                    }
        return h;
    }
};

}  // namespace platform
