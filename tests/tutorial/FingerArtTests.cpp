#include <gtest/gtest.h>

#include <cmath>

#include "look/HudArt.h"

namespace {

// The finger's two pictures: a hand whose fingertip is where HudArt::fingerTip() says, the
// pressed one with the touch's rings around the tip.
TEST(FingerArt, BothHandsTouchAtTheTipAndOnlyThePressedOneShowsTheTouch) {
    const platform::SpriteAtlas atlas = HudArt::atlas();
    const auto* released = atlas.find("Finger");
    const auto* pressed = atlas.find("FingerPressed");
    ASSERT_NE(released, nullptr);
    ASSERT_NE(pressed, nullptr);
    ASSERT_EQ(released->width, pressed->width);
    const int size = released->width;
    // A point at `d` picture widths from the tip, `degrees` from straight up (clockwise).
    const auto texel = [&](const platform::SpriteAtlas::Sprite& s, float d, float degrees) {
        const float a = degrees * 3.14159265f / 180;
        const float x = HudArt::fingerTip().x + d * std::sin(a);
        const float y = HudArt::fingerTip().y + d * std::cos(a);
        return atlas.texel(s, int(x * float(size)), int((1 - y) * float(size)));
    };
    for (const auto* s : {released, pressed}) {
        // Down the finger (which leans to the left as it rises), past the nail: skin, opaque.
        const auto skin = texel(*s, 0.16f, 156);
        EXPECT_EQ(skin[3], 255);
        EXPECT_GT(skin[0], 200);
        EXPECT_GT(skin[0], skin[2] + 40);
    }
    // Above the tip and beside it: nothing on the released hand, the first ring on the pressed.
    for (float degrees : {0.0f, -60.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(texel(*released, 0.1f, degrees)[3], 0);
        const auto ring = texel(*pressed, 0.1f, degrees);
        EXPECT_GT(ring[3], 150);
        EXPECT_GT(ring[2], 150) << "white";
    }
}

}  // namespace
