#pragma once
// The UI's pictures in one RGBA image with premultiplied alpha (so that filtering never darkens
// an edge), found by name, and shapes that the UI renderer draws at any size instead of
// pictures ("RoundedRect" and "Pill" style sprites). The game adds its pictures before handing
// the atlas to the renderer. No GL: the renderer uploads it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/TextureImage.h"

namespace platform {

class SpriteAtlas {
public:
    struct Sprite {
        enum class Kind { Bitmap, RoundedRect, Pill };
        Kind kind = Kind::Bitmap;
        // Bitmap: its pixels in the image, rows downward from y.
        int x = 0, y = 0, width = 0, height = 0;
        // RoundedRect: the corner radius in canvas units (scaled like the rest of the UI).
        float cornerRadius = 0;
    };

    // Places a picture of four channels, premultiplied: in rows of pictures of one height,
    // each with blank pixels around it so that filtering down to the mipmap of a quarter size
    // never samples a neighbour. False, adding nothing, for a name already taken, a picture
    // wider than the atlas or one that is not RGBA.
    bool add(std::string name, const TextureImage& picture);
    bool addShape(std::string name, Sprite::Kind kind, float cornerRadius = 0);

    // nullptr for a name it does not know.
    const Sprite* find(std::string_view name) const;
    std::vector<std::string> names() const;

    int width() const { return kWidth; }
    int height() const { return height_; }
    // width × height pixels of 4 bytes, rows downward.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // A pixel of a bitmap sprite, (0, 0) its top-left; transparent outside it.
    std::array<std::uint8_t, 4> texel(const Sprite& sprite, int x, int y) const;

    static constexpr int kWidth = 1024;
    static constexpr int kPadding = 4;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    // The next picture's place, and the row it is in.
    int x_ = kPadding, y_ = kPadding, rowHeight_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
};

}  // namespace platform
