/*
 * Draws the icon in layers, cloth tile, ball, spot and digit, in coordinates independent of the
 * pixel size, then converts the pixels to straight alpha.
 */
#include "app/GameIcon.h"

#include <cmath>

#include "look/BallPalette.h"
#include "look/Shapes.h"

using namespace shapes;

platform::TextureImage GameIcon::image(int size) {
    Picture pic(size);
    const Rgba felt{0.09f, 0.45f, 0.26f, 1}, feltDeep{0.03f, 0.22f, 0.12f, 1};
    // The tile's corners rounded as desktop icon themes draw theirs, its cloth lit from above.
    pic.fill([](P p) { return box(p, P(0), P(0.94f), 0.3f); },
             [=](P p) { return mix(felt, feltDeep, (0.9f - p.y) / 2.2f); });
    const P c(0, 0.02f);
    const float r = 0.7f;
    // Offset in ball radii: with r 0.7 the spot centres on (0.042, -0.008).
    const P spot = c + P(0.06f, -0.04f) * r;
    ball(pic, c, r, BallPalette::pool(8).menu.value(), {}, [&] {
        pic.fill([=](P p) { return circle(p, spot, r * 0.45f); }, BallPalette::spot().menu.value());
        pic.text(platform::Font::bold(), U"8", float(size) * r * 0.46f, spot,
                 BallPalette::ink().menu.value());
    });
    platform::TextureImage out = pic.image();
    // Undo the picture's premultiplied alpha.
    for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        const int a = out.pixels[i + 3];
        // Alpha 0 would divide by zero, and 255 changes nothing. At alpha 128 a channel of 64
        // becomes 127.5, stored as 128.
        if (a == 0 || a == 255) continue;
        for (std::size_t k = 0; k < 3; ++k)
            out.pixels[i + k] = std::uint8_t(
                std::lround(std::min(255.0f, float(out.pixels[i + k]) * 255.0f / float(a))));
    }
    return out;
}
