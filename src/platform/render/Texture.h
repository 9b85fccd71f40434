#pragma once
// An image for shaders to sample, with how it is sampled: wrapped or clamped at its edges, and
// how many mipmap levels the renderer makes of it (made on the CPU, see TextureImage::halved).
// One, two, three or four channels of bytes; immutable once given to a material.

#include <memory>

#include "platform/render/TextureImage.h"

namespace platform {

struct Texture {
    enum class Wrap { Repeat, Clamp };

    TextureImage image;
    Wrap wrap = Wrap::Repeat;
    // 0 for the full chain down to one texel; 1 for none.
    int mipLevels = 0;

    static std::shared_ptr<const Texture> make(TextureImage image, Wrap wrap, int mipLevels = 0) {
        return std::make_shared<const Texture>(Texture{std::move(image), wrap, mipLevels});
    }
};

}  // namespace platform
