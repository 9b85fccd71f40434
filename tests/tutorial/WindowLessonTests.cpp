#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "TutorialWindow.h"

namespace {

// The tutorial in a real window, every frame drawn, clicked by mouse events pushed onto the
// window's queue as the system would deliver them. A small one: every frame is drawn, and what
// is tested here is the window's way of running the game, not its picture.
class WindowLesson : public TutorialWindow {
protected:
    void SetUp() override {
        drawing = true;
        if (!openWindow(640, 360)) return;
        // The display's own events for a new window (the pointer entering it) come first and
        // must not mix with the ones the test pushes.
        for (int quiet = 0, tries = 0; quiet < 3 && tries < 50; ++tries) {
            SDL_Delay(10);
            SDL_PumpEvents();
            quiet = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) ? 0 : quiet + 1;
            run(1);
        }
    }
    void mouseButton(bool down, platform::Vec2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window().sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = int(at.x);
        e.button.y = engine.screen().height - 1 - int(at.y);
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A real click on an object of the scene, at its middle.
    void press(std::string_view name) {
        const platform::Vec2 at = centreOf(name);
        mouseButton(true, at);
        run(1);
        mouseButton(false, at);
        run(1);
    }
};

class WindowLessonRun : public WindowLesson, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(WindowLessonRun, RunsToItsEndAndTheMenuComesBack) {
    if (IsSkipped() || HasFailure()) return;
    const CanvasTutorial* first = canvas();
    press(GetParam().button);
    ASSERT_FALSE(menuShown()) << "the click did not start the lesson";
    ASSERT_TRUE(runUntil([&] { return canvas() != first; }, GetParam().seconds + 2));
    run(1);
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Tutorial);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, WindowLessonRun,
                         ::testing::Values(kCueLesson, kBallLesson, kPowerLesson),
                         [](const auto& paramInfo) { return lessonName(paramInfo.param); });

TEST_F(WindowLesson, SkipAndTheMenuButtonAnswerRealClicks) {
    if (IsSkipped() || HasFailure()) return;
    const CanvasTutorial* first = canvas();
    press(kPowerLesson.button);
    runFor(5);
    press("SkipButton");
    ASSERT_NE(canvas(), first);
    run(1);
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(canvas()->isScriptRunning());
    EXPECT_EQ(player()->glidesRunning(), 0);

    engine.sceneTable().add(SceneIndex::Menu, "Menu", [](platform::Scene&) {});
    press(kCueLesson.button);
    runFor(3);
    press("MenuButton");
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Menu);
}

}  // namespace
