/*
 * Drives an engine by hand, frame by frame, and checks how the time scale separates scaled time
 * from real time. The parameterised test attaches a component that counts physics steps and
 * records when a scaled and a real wait end, then compares them with figures worked out for each
 * scale. The plain tests cover stalled frames, unusable frame lengths and what delta time means in
 * each callback. Each test builds its own engine, so no clock state carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/Recorder.h"
#include "platform/platform.h"

namespace {

using namespace platform;
using testing_runtime::frames;

// Counts fixed updates and notes the frame on which each kind of wait ends.
class Clocks : public Component {
public:
    int fixedUpdates = 0;
    // Empty until the wait ends, which lets the test tell a wait that never finished from one that
    // did.
    std::optional<long> scaledDone, realDone;

protected:
    void start() override {
        // Two separate sequences, so that a scaled wait stuck at scale 0 cannot hold up the real
        // one.
        startSequence(waitScaled());
        startSequence(waitReal());
    }
    void fixedUpdate() override { ++fixedUpdates; }

private:
    Sequence waitScaled() {
        co_await WaitSeconds{1.0f};
        scaledDone = engine().time().frameCount();
    }
    Sequence waitReal() {
        co_await WaitRealSeconds{0.5f};
        realDone = engine().time().frameCount();
    }
};

struct ScaleCase {
    float timeScale;
    int stepsPerFrame;
    std::optional<long> framesToScaledSecond;  // none: it never ends
};

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

// Frames of 1/60 s against the 1/120 s physics step; the waits start in frame 1.
TEST_P(TimeScale, ScalesPhysicsStepsAndScaledWaitsButNotRealTimeWaits) {
    const ScaleCase c = GetParam();
    Engine engine;
    engine.time().timeScale = c.timeScale;
    auto& clocks = engine.createObject("clocks").addComponent<Clocks>();
    // Must exceed the longest wait: at scale 0.5 the scaled second ends in frame 1 + 120 = 121.
    constexpr int kFrames = 130;
    for (int i = 0; i < kFrames; ++i) {
        engine.frame(1.0f / 60.0f);
        ASSERT_EQ(engine.stepsLastFrame(), c.stepsPerFrame) << "frame " << i + 1;
    }
    EXPECT_EQ(clocks.fixedUpdates, kFrames * c.stepsPerFrame);
    EXPECT_NEAR(engine.time().time(), kFrames / 60.0 * c.timeScale, 1e-4);
    EXPECT_NEAR(engine.time().unscaledTime(), kFrames / 60.0, 1e-4);
    EXPECT_EQ(clocks.realDone, std::optional<long>(1 + 30));
    if (c.framesToScaledSecond)
        EXPECT_EQ(clocks.scaledDone, std::optional<long>(1 + *c.framesToScaledSecond));
    else
        EXPECT_FALSE(clocks.scaledDone.has_value());
}

// At scale 4 a frame lasts 4/60 s, which is 8 steps of 1/120 s, and a scaled second takes 60 / 4 =
// 15 frames.
INSTANTIATE_TEST_SUITE_P(Time, TimeScale,
                         ::testing::Values(ScaleCase{0.0f, 0, std::nullopt}, ScaleCase{1.0f, 2, 60},
                                           ScaleCase{4.0f, 8, 15}, ScaleCase{0.5f, 1, 120}),
                         [](const auto& paramInfo) {
                             // Test names must be unique; without the factor of ten, 0.5 would
                             // truncate to 0 and clash with the paused case.
                             return "Scale" + std::to_string(int(paramInfo.param.timeScale * 10));
                         });

TEST(Time, AStalledFrameIsCappedAndLeavesNoBacklogOfSteps) {
    Engine engine;
    engine.time().timeScale = 4.0f;
    frames(engine, 1);
    engine.frame(5.0f);  // a load or a debugger stop
    EXPECT_EQ(engine.stepsLastFrame(), engine.time().maxStepsPerFrame);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), engine.time().maximumDeltaTime);
    // Back to 4/60 s, or 8 steps, at once: the time cut from the stalled frame is dropped, not
    // caught up later.
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.stepsLastFrame(), 8);
    engine.time().maxStepsPerFrame = 3;
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.stepsLastFrame(), 3);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.stepsLastFrame(), 3);
}

TEST(Time, BrokenFrameTimesAndNegativeScalesTakeNoTimeAndDoNotStallTheClock) {
    Engine engine;
    // Infinity has to count as no time at all, not be capped like the long frame above.
    for (float bad : {std::nanf(""), INFINITY, -1.0f}) {
        engine.frame(bad);
        EXPECT_EQ(engine.stepsLastFrame(), 0);
        EXPECT_EQ(engine.time().unscaledDeltaTime(), 0.0f);
    }
    engine.time().timeScale = -2.0f;
    frames(engine, 3);
    EXPECT_EQ(engine.stepsLastFrame(), 0);
    EXPECT_EQ(engine.time().time(), 0.0);
    // Three frames at -2 would make a debt of 0.1 s if they were stored, and this frame would then
    // run no steps.
    engine.time().timeScale = 1.0f;
    frames(engine, 1);
    EXPECT_EQ(engine.stepsLastFrame(), 2);
    EXPECT_NEAR(engine.time().time(), 1.0 / 60.0, 1e-6);
}

TEST(Time, FixedUpdatesSeeTheStepAsDeltaTimeAndUpdatesTheScaledFrameTime) {
    Engine engine;
    engine.time().timeScale = 4.0f;
    struct Probe : Component {
        float inFixed = 0, inUpdate = 0, unscaledInUpdate = 0;
        void fixedUpdate() override { inFixed = engine().time().deltaTime(); }
        void update() override {
            inUpdate = engine().time().deltaTime();
            unscaledInUpdate = engine().time().unscaledDeltaTime();
        }
    };
    auto& p = engine.createObject("probe").addComponent<Probe>();
    frames(engine, 1);
    // The same deltaTime() call gives the step here and the scaled frame time in update().
    EXPECT_FLOAT_EQ(p.inFixed, 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(p.inUpdate, 4.0f / 60.0f);
    EXPECT_FLOAT_EQ(p.unscaledInUpdate, 1.0f / 60.0f);
}

}  // namespace
