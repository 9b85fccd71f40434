#pragma once
// The game's icon, drawn by our own picture code: the black eight ball on a tile of green cloth.
// The window shows it, and the build writes it at the sizes desktops ask for (packaging/).

#include <array>

#include "platform/render/TextureImage.h"

class GameIcon {
public:
    // Square sizes in pixels of the icon theme's folders; the largest is the window's.
    static constexpr std::array<int, 7> kSizes{16, 24, 32, 48, 64, 128, 256};

    // RGBA with straight (not premultiplied) alpha, rows downward: what PNG files and SDL's
    // window icons take.
    static platform::TextureImage image(int size);
};
