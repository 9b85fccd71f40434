#pragma once
// Pixels in memory: `layers` images of width × height with `channels` bytes each, rows from the
// top. Textures made at start-up and screenshots read back both use it.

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
        : width(w), height(h), channels(c), layers(l),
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
};

}  // namespace platform
