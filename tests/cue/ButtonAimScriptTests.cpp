#include <cmath>

#include "HumanControlFixture.h"
#include "common/SceneIndex.h"
#include "controls/ButtonAimScript.h"

namespace {

struct AimCase {
    const char* label;
    bool breakShot;
    float startYaw;
    float expectYaw;
};

class AimButtonTest : public HumanControlFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimButtonTest, ClickTurnsAQuarterAndAsksForAnAim) {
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
    const float d = std::fmod(std::abs(yaw() - c.expectYaw), 360.0f);
    EXPECT_NEAR(std::min(d, 360 - d), 0, 1e-3f);
    EXPECT_EQ(aimsServed() - served, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AimButtonTest,
                         ::testing::Values(AimCase{"BreakFrom180", true, 180, 0},
                                           AimCase{"PlayFrom180", false, 180, 270},
                                           AimCase{"BreakFrom90", true, 90, 180},
                                           AimCase{"BreakFrom100", true, 100, 180},
                                           AimCase{"PlayFrom300", false, 300, 30}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace
