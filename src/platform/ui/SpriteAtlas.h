#pragma once
// The UI's pictures, drawn by our code at start-up into one RGBA image with premultiplied alpha
// (so that filtering never darkens an edge): the two players' round fire buttons, the aim
// button's rotate arrow, the MAX power badge, the pause panel's icons, a slider knob and the
// pocketed-ball icons "BallIcon1".."BallIcon15". Two names are shapes that the renderer draws
// at any size instead of pictures: "RoundedRect" and "Pill". No GL: the renderer uploads it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    // Draws every picture (a few milliseconds).
    SpriteAtlas();

    // nullptr for a name it does not know.
    const Sprite* find(std::string_view name) const;
    std::vector<std::string> names() const;

    int width() const { return width_; }
    int height() const { return height_; }
    // width × height pixels of 4 bytes, rows downward.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // A pixel of a bitmap sprite, (0, 0) its top-left; transparent outside it.
    std::array<std::uint8_t, 4> texel(const Sprite& sprite, int x, int y) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
};

}  // namespace platform
