/*
 * Plays the eight-ball scene through made-up SDL mouse and touch events, then checks the aim, the
 * cue's power and the ball's velocity that result. A table point becomes a screen pixel through
 * the main camera, then an SDL position in mouse() or finger(), which only queue the event. It
 * reaches the game when frames() pumps the queue and steps the engine, so a check must come after
 * frames() has run. SetUp fixes the shared static flags and settings before it opens the scene,
 * and skips the test where no window can be opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/BaseGameManager.h"
#include "core/staticValues.h"
#include "cue/PoolCue.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "table/WhiteBall.h"
#include "ui/SceneIndex.h"
#include "ui/SettingsKeys.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// A two-player match in a real window, played through SDL's own event queue: what a mouse or a
// finger on the screen would send.
class WindowedMatch : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the renderer goes while its window still exists, and
    // the engine goes last.
    platform::Engine engine;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    int shots = 0;

    void onFireBall() { ++shots; }

    void SetUp() override {
        // These flags are static and outlive a test, so each test sets them afresh.
        staticValues::isPause = false;
        staticValues::isNuevoControl = true;
        std::string error;
        platform::Window::Options options;
        window = platform::Window::open(engine, options, error);
        // A skip leaves SetUp at once, but TearDown still runs and unsubscribes a handler that was
        // never subscribed.
        if (!window) GTEST_SKIP() << "no display: " << error;
        renderer = platform::Renderer::create(engine.log(), error);
        ASSERT_NE(renderer, nullptr) << error;
        engine.setDrawHook([this] { renderer->draw(engine); });
        GameScenes::registerAll(engine);
        engine.settings().setInt(SettingsKeys::nomHumans, 2);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
        BaseGameManager::onFireBall.subscribe(this, &WindowedMatch::onFireBall);
        frames(10);
    }
    void TearDown() override {
        // The event is static and holds a pointer to this fixture, so the handler has to go before
        // the fixture does.
        BaseGameManager::onFireBall.unsubscribe(this, &WindowedMatch::onFireBall);
    }

    // Pumping comes first so that queued input is seen by the very next step. The step is fixed,
    // so the simulated time does not depend on the machine's speed.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->pumpEvents();
            engine.frame(1.0f / 60);
            window->swap();
        }
    }
    // Our pixels (origin bottom-left) to SDL's window coordinates (origin top-left).
    int sdlY(float y) const { return window->height() - 1 - int(std::lround(y)); }
    void mouse(Uint32 type, Vec2 p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
            e.motion.x = int(p.x);
            // In a window 720 pixels high, y = 0 becomes row 719 and y = 719 becomes row 0.
            e.motion.y = sdlY(p.y);
        } else {
            e.button.windowID = SDL_GetWindowID(window->sdlWindow());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = int(p.x);
            e.button.y = sdlY(p.y);
        }
        SDL_PushEvent(&e);
    }
    void finger(Uint32 type, Vec2 p) {
        SDL_Event e{};
        e.type = type;
        // Press and release carry the same ids, so they belong to one touch.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        // SDL gives touches as fractions of the window with y running down: our bottom row becomes
        // 1, our top row 0.
        e.tfinger.x = p.x / float(window->width() - 1);
        e.tfinger.y = 1.0f - p.y / float(window->height() - 1);
        SDL_PushEvent(&e);
    }
    // The frames between press and release let the game see the button held, not both changes in
    // one pump.
    void click(Vec2 p) {
        mouse(SDL_MOUSEBUTTONDOWN, p);
        frames(2);
        mouse(SDL_MOUSEBUTTONUP, p);
        frames(2);
    }
    Vec2 screenOf(Vec3 world) { return Vec2(engine.mainCamera()->worldToScreenPoint(world)); }
    Vec2 centreOf(const char* name) {
        platform::Rect r = engine.find(name)->getComponent<platform::RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Both lookups dereference what they find, so the scene must be open and hold a ball and a
    // cue.
    WhiteBall& cueBall() { return *engine.findObjectOfType<WhiteBall>(); }
    PoolCue& cue() { return *engine.findObjectsOfType<PoolCue>(true).front(); }
    // The cue ball's aim as a yaw, and the yaw that points it at a table point.
    float yaw() { return cueBall().transform().eulerAngles().y; }
    float yawTowards(Vec3 p) {
        const Vec3 d = p - cueBall().transform().position();
        // The angle runs from +z towards +x. A point straight along -x gives -90 degrees, which
        // the shift and remainder turn into 270.
        return std::fmod(glm::degrees(std::atan2(d.x, d.z)) + 360.0f, 360.0f);
    }
};

TEST_F(WindowedMatch, MouseAimsDragsTheSliderAndFires) {
    const Vec3 target(-5, -2.3f, 1.5f);
    click(screenOf(target));
    EXPECT_NEAR(yaw(), yawTowards(target), 1.0f);

    // Drag the power slider from near its bottom to its middle.
    const platform::Rect r =
        engine.find("PowerSlider")->getComponent<platform::RectTransform>()->screenRect();
    const Vec2 from(r.x + r.width / 2, r.y + r.height * 0.1f),
        to(r.x + r.width / 2, r.y + r.height * 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, from);
    frames(2);
    // The drag moves in five steps with a frame after each, so the slider follows a moving pointer
    // and not one jump.
    for (int i = 1; i <= 5; ++i) {
        mouse(SDL_MOUSEMOTION, from + (to - from) * (i / 5.0f));
        frames(1);
    }
    mouse(SDL_MOUSEBUTTONUP, to);
    frames(2);
    // The slider's travel covers powers from 0.125 to 1, so its middle gives 0.5625.
    const float expected = 0.125f + 0.875f * 0.5f;
    EXPECT_NEAR(cue().m_powerScalar, expected, 0.02f);
    // The drag began on the slider: the aim did not turn.
    EXPECT_NEAR(yaw(), yawTowards(target), 1.0f);

    // click() runs two frames after the release, so the shot is already under way when it returns.
    click(centreOf("FireButton"));
    EXPECT_EQ(shots, 1);
    const Vec3 v = cueBall().m_rigidbody->velocity();
    EXPECT_GT(platform::length(v), 1.0f);
    EXPECT_NEAR(std::fmod(glm::degrees(std::atan2(v.x, v.z)) + 360.0f, 360.0f), yawTowards(target),
                2.0f);
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
}

TEST_F(WindowedMatch, FingerAimsTheCueBall) {
    const Vec3 target(-6, -2.3f, -2);
    finger(SDL_FINGERDOWN, screenOf(target));
    frames(2);
    finger(SDL_FINGERUP, screenOf(target));
    frames(2);
    EXPECT_NEAR(yaw(), yawTowards(target), 1.0f);
}

}  // namespace
