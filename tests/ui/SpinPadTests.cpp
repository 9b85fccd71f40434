// Where a press on the spin control's large ball puts the tip: the point under the finger as a
// fraction of the drawn ball's radius, never beyond the miscue limit.

#include <gtest/gtest.h>

#include "cue/CueTip.h"
#include "look/HudArt.h"
#include "ui/SpinPad.h"

namespace {

using platform::Vec2;

struct PressCase {
    const char* label;
    Vec2 press;
    Vec2 offset;
};

class SpinPadPress : public ::testing::TestWithParam<PressCase> {};

// A 200-pixel pad at (100, 50): the ball's centre (200, 150), its radius 93 pixels.
TEST_P(SpinPadPress, PutsTheTipUnderThePressWithinTheMiscueLimit) {
    const platform::Rect pad{100, 50, 200, 200};
    const Vec2 o = SpinPad::offsetAt(pad, GetParam().press);
    EXPECT_NEAR(o.x, GetParam().offset.x, 1e-4f);
    EXPECT_NEAR(o.y, GetParam().offset.y, 1e-4f);
}

constexpr float kR = 100 * HudArt::kSpinBallRadius;

INSTANTIATE_TEST_SUITE_P(
    Presses, SpinPadPress,
    ::testing::Values(PressCase{"Centre", {200, 150}, {0, 0}},
                      PressCase{"DrawBelow", {200, 150 - 0.4f * kR}, {0, -0.4f}},
                      PressCase{"RightAndUp", {200 + 0.3f * kR, 150 + 0.2f * kR}, {0.3f, 0.2f}},
                      // Beyond the limit: onto it, along the same direction.
                      PressCase{"FarLeft", {200 - 0.9f * kR, 150}, {-CueTip::kMiscueLimit, 0}},
                      PressCase{"OffThePad", {400, 350}, {0.35355339f, 0.35355339f}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST(SpinPad, AnEmptyPadReadsTheCentre) {
    EXPECT_EQ(SpinPad::offsetAt({10, 10, 0, 0}, Vec2(50, 50)), Vec2(0));
}

}  // namespace
