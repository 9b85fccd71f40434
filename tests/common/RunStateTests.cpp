#include <gtest/gtest.h>

#include "common/RunState.h"
#include "platform/platform.h"

namespace {

// Read before any stored setting is loaded: these are the first-run defaults, and every new
// engine starts from them whatever an earlier one was left with.
TEST(RunState, EachEngineStartsFromTheLaunchValues) {
    platform::Engine earlier;
    RunState& used = RunState::of(earlier);
    used.isLoad = used.isUk = used.isPause = used.showStartScreen = true;
    used.isNuevoControl = used.sacarBolaBlanca = false;
    used.tutorialBreakFlag = true;
    used.anuncio = 4;

    platform::Engine engine;
    const RunState& run = RunState::of(engine);
    EXPECT_FALSE(run.isLoad);
    EXPECT_FALSE(run.isUk);
    EXPECT_FALSE(run.isPause);
    EXPECT_TRUE(run.isNuevoControl);
    EXPECT_TRUE(run.sacarBolaBlanca);
    EXPECT_FALSE(run.tutorialBreakFlag.has_value());
    EXPECT_EQ(run.anuncio, 0);
    EXPECT_FALSE(run.showStartScreen);
    EXPECT_EQ(&RunState::of(earlier), &used);
    EXPECT_TRUE(RunState::of(earlier).isUk);
}

}  // namespace
