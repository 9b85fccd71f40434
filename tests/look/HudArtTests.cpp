#include <gtest/gtest.h>

#include "look/HudArt.h"
#include "look/MenuArt.h"

namespace {

TEST(HudArt, PicturesArePremultipliedPaddedAndInTheirColours) {
    const platform::SpriteAtlas atlas = HudArt::atlas();
    for (const char* name : {"FireButtonPlayer1", "FireButtonPlayer2", "AimButton", "MaxPower",
                             "PauseButton", "RestartButton", "MenuButton", "SoundOn", "SoundOff",
                             "SliderKnob", "BallIcon1", "BallIcon15", "RoundedRect", "Pill"})
        EXPECT_NE(atlas.find(name), nullptr) << name;
    EXPECT_EQ(atlas.find("NoSuchSprite"), nullptr);

    for (const std::string& name : atlas.names()) {
        const platform::SpriteAtlas::Sprite& s = *atlas.find(name);
        if (s.kind != platform::SpriteAtlas::Sprite::Kind::Bitmap) continue;
        SCOPED_TRACE(name);
        bool premultiplied = true, clearEdge = true;
        for (int y = -1; y <= s.height; ++y)
            for (int x = -1; x <= s.width; ++x) {
                const int ax = s.x + x, ay = s.y + y;
                const std::uint8_t* p = &atlas.pixels()[std::size_t(ay * atlas.width() + ax) * 4];
                if (x < 0 || y < 0 || x == s.width || y == s.height) clearEdge &= p[3] == 0;
                premultiplied &= p[0] <= p[3] && p[1] <= p[3] && p[2] <= p[3];
            }
        EXPECT_TRUE(premultiplied);
        EXPECT_TRUE(clearEdge);
        // Every picture is round or rounded: its corner is see-through, its middle opaque; but
        // the menus' backdrop, which covers the whole screen.
        if (name == MenuArt::kBackdrop) continue;
        EXPECT_EQ(atlas.texel(s, 0, 0)[3], 0);
        EXPECT_EQ(atlas.texel(s, s.width / 2, s.height / 2)[3], 255);
    }

    const auto at = [&](const char* name, float fx, float fy) {
        const platform::SpriteAtlas::Sprite& s = *atlas.find(name);
        return atlas.texel(s, int(fx * float(s.width)), int(fy * float(s.height)));
    };
    // On the face, off the crosshair and inside the rim: red for player 1, blue for 2.
    const auto red = at("FireButtonPlayer1", 0.73f, 0.73f),
               blue = at("FireButtonPlayer2", 0.73f, 0.73f);
    EXPECT_GT(red[0], 2 * red[2]);
    EXPECT_GT(blue[2], 2 * blue[0]);
    // The crosshair's centre dot is white.
    EXPECT_GT(at("FireButtonPlayer1", 0.5f, 0.5f)[1], 240);
    // The badge's letters are white on orange.
    const auto badge = at("MaxPower", 0.08f, 0.5f);
    EXPECT_GT(badge[0], 150);
    EXPECT_LT(badge[2], 60);
    int white = 0;
    const platform::SpriteAtlas::Sprite& max = *atlas.find("MaxPower");
    for (int x = 0; x < max.width; ++x) white += atlas.texel(max, x, max.height / 2)[2] > 220;
    EXPECT_GT(white, 10);
}

}  // namespace
