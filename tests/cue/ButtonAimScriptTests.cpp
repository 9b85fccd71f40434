/*
 * Plays scripted touches on the aim control in an opened table scene and compares the yaw they
 * leave with a worked value. The run state's break flag is set before the scene opens, and the
 * start yaw after it.
 */
#include <cmath>

#include "HumanControlFixture.h"
#include "common/SceneIndex.h"
#include "controls/ButtonAimScript.h"

namespace {

// A tap adds 0.25 degrees. On a break shot 180.9 would reach 181.15 but must end at 180, while 180
// may still go to 180.25 and 359.9 wraps to 0.15.
struct AimCase {
    const char* label;
    bool breakShot;
    float startYaw;
    float expectYaw;
};

class AimButtonTest : public HumanControlFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimButtonTest, TapNudgesTheAimAndAsksForAnAim) {
    const AimCase& c = GetParam();
    runState().sacarBolaBlanca = c.breakShot;
    open(SceneIndex::EightBallRace, 1);
    setYaw(c.startYaw);
    const int served = aimsServed();
    const long f = nextFrame();
    script.press(f, kAim.center());
    script.release(f + 1, kAim.center());
    runScript();
    run(kFrame);
    // Compared around the circle: 359.9999 against 0 counts as 0.0001 off, not as a full turn.
    const float d = std::fmod(std::abs(yaw() - c.expectYaw), 360.0f);
    EXPECT_NEAR(std::min(d, 360 - d), 0, 1e-3f);
    EXPECT_EQ(aimsServed() - served, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AimButtonTest,
                         ::testing::Values(AimCase{"PlayFrom180", false, 180, 180.25f},
                                           AimCase{"BreakFrom180", true, 180, 180.25f},
                                           AimCase{"BreakPastTheForwardHalf", true, 180.9f, 180},
                                           AimCase{"BreakFrom359", true, 359.9f, 0.15f},
                                           AimCase{"PlayThroughZero", false, 359.9f, 0.15f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

struct DragCase {
    const char* label;
    float dx, turned;
};

class AimWheelTest : public HumanControlFixture, public ::testing::WithParamInterface<DragCase> {};

// A drag along the wheel turns by its pixels, either way, and its release is no tap.
TEST_P(AimWheelTest, DragTurnsByThePixelsAndItsReleaseIsNoTap) {
    const DragCase& d = GetParam();
    runState().sacarBolaBlanca = false;
    open(SceneIndex::EightBallRace, 1);
    setYaw(90);
    script.drag(nextFrame(), kAim.center(), kAim.center() + platform::Vec2(d.dx, 0), 8);
    runScript();
    run(kFrame);
    EXPECT_NEAR(yaw(), 90 + d.turned, 1e-2f);
}

// The yaw turns against the drag by 0.05 degrees a pixel, so 40 gives -2. A release taken as a tap
// would add 0.25, well past the 0.01 tolerance.
INSTANTIATE_TEST_SUITE_P(Drags, AimWheelTest,
                         ::testing::Values(DragCase{"Right", 40, -2}, DragCase{"Left", -30, 1.5f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace
