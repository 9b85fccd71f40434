#include <gtest/gtest.h>

#include "TutorialFixture.h"

namespace {

class Lesson : public HeadlessTutorial, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(Lesson, RunsToItsEndAndReloadsTheSceneWithTheMenu) {
    ASSERT_TRUE(menuShown());
    const CanvasTutorial* first = canvas();
    click(GetParam().button);
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(first->isScriptRunning());
    EXPECT_TRUE(find("Finger")->activeInHierarchy());
    EXPECT_TRUE(find("SkipButton")->activeInHierarchy());
    EXPECT_TRUE(find("AimButton")->activeInHierarchy());
    const double started = engine.time().time();
    ASSERT_TRUE(runUntil([&] { return canvas() != first; }, GetParam().seconds + 2))
        << "the scene was not loaded again";
    // Each wait ends on the first frame past it, so the script runs a few frames long.
    EXPECT_NEAR(engine.time().time() - started, GetParam().seconds, 0.4);
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Tutorial);
    run(1);
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(canvas()->isScriptRunning());
    EXPECT_EQ(player()->glidesRunning(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, Lesson, ::testing::Values(kCueLesson, kBallLesson, kPowerLesson),
                         [](const auto& paramInfo) { return lessonName(paramInfo.param); });

}  // namespace

namespace {

// ---------------------------------------------------------------- skip

struct SkipCase {
    LessonCase lesson;
    // How far into the lesson the skip button is pressed, as a share of it.
    float at;
};

class Skip : public HeadlessTutorial, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Skip, InTheMiddleBringsTheMenuBackAndNothingOfTheLessonRunsOn) {
    const SkipCase& c = GetParam();
    const CanvasTutorial* first = canvas();
    click(c.lesson.button);
    runFor(c.lesson.seconds * c.at);
    ASSERT_EQ(canvas(), first) << "the lesson ended before the skip";
    click("SkipButton");
    ASSERT_NE(canvas(), first) << "the scene was not loaded again";
    run(1);
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(canvas()->isScriptRunning());
    EXPECT_EQ(player()->glidesRunning(), 0);
    // Nothing moves and no reload comes while the menu waits, through the rest of the lesson
    // and well past its end.
    const platform::Vec3 ball = cueBall()->transform().position();
    const float aim = yaw();
    const CanvasTutorial* menu = canvas();
    engine.time().timeScale = 1;
    runFor(c.lesson.seconds + 2);
    EXPECT_EQ(canvas(), menu);
    // A resting ball creeps by a few millionths, a glide would move it by units.
    EXPECT_LT(platform::length(cueBall()->transform().position() - ball), 1e-4f);
    EXPECT_NEAR(yaw(), aim, 1e-3f);
    EXPECT_EQ(player()->glidesRunning(), 0);
}

std::vector<SkipCase> skipCases() {
    std::vector<SkipCase> out;
    for (const LessonCase& lesson : {kCueLesson, kBallLesson, kPowerLesson})
        for (float at : {0.1f, 0.5f, 0.9f}) out.push_back({lesson, at});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tutorial, Skip, ::testing::ValuesIn(skipCases()),
                         [](const auto& paramInfo) {
                             return lessonName(paramInfo.param.lesson) + "_at" +
                                    std::to_string(int(paramInfo.param.at * 100));
                         });

// ---------------------------------------------------------------- the menu button

// The tutorial with a stand-in for the main menu, which another part of the game builds.
class MenuButton : public HeadlessTutorial, public ::testing::WithParamInterface<SkipCase> {
protected:
    void SetUp() override {
        // A new run: its first break is still to come, the break flag at its launch value.
        HeadlessTutorial::SetUp();
        engine.sceneTable().add(SceneIndex::Menu, "Menu", [](platform::Scene&) {});
    }
};

TEST_P(MenuButton, LeavesForTheMainMenuAtAnyStep) {
    const SkipCase& c = GetParam();
    if (c.at > 0) {
        click(c.lesson.button);
        runFor(c.lesson.seconds * c.at);
    }
    EXPECT_FALSE(runState().sacarBolaBlanca) << "the aim button turns freely";
    click("MenuButton");
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Menu);
    EXPECT_EQ(canvas(), nullptr);
    EXPECT_EQ(player(), nullptr);
    EXPECT_TRUE(runState().sacarBolaBlanca) << "the next match breaks as the run's first";
}

std::vector<SkipCase> menuCases() {
    std::vector<SkipCase> out{{kCueLesson, 0}};
    for (const LessonCase& lesson : {kCueLesson, kBallLesson, kPowerLesson})
        for (float at : {0.2f, 0.7f}) out.push_back({lesson, at});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tutorial, MenuButton, ::testing::ValuesIn(menuCases()),
                         [](const auto& paramInfo) {
                             return paramInfo.param.at == 0
                                        ? std::string("FromTheLessonsMenu")
                                        : lessonName(paramInfo.param.lesson) + "_at" +
                                              std::to_string(int(paramInfo.param.at * 100));
                         });

}  // namespace
