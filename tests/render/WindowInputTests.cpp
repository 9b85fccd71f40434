/*
 * Drives the game through its window: a test pushes SDL events onto the queue, runs some frames so
 * that they reach the engine's input, then looks at that input, at the window or at the match. A
 * pushed event shows no effect until the next run or a direct call to pumpEvents. SDL counts rows
 * from the top and the engine from the bottom, so mouse points are turned over with height - 1 -
 * y. The first tests stop at the input and the window; the later ones open a match and aim, set
 * the power, shoot or pause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "OwnXServer.h"
#include "RenderFixture.h"
#include "common/SceneIndex.h"
#include "controls/ButtonFireScript.h"
#include "cue/PoolCue.h"
#include "table/WhiteBall.h"
#include "ui/MatchKeys.h"

namespace {

using platform::Vec2;

// The pointer of a shared X screen sits in the middle of every test's window, so a window of
// another test that opens or closes over it sends this one real motion to that point in the
// middle of a pushed press: each process draws on a screen of its own.
bool ownScreen(std::string& error) {
    // A server that is missing passes as well, and the tests then run on the screen there is. The
    // result is false just when the server is there but did not come up, and error then goes into
    // the test's failure message.
    bool ok = false;
    const OwnXServer& server = OwnXServer::forLargeWindows(ok, error);
    return ok || server.missing();
}

// SDL events pushed onto the window's queue, as the system would deliver them.
class WindowInput : public WindowedMatch {
protected:
    void SetUp() override {
        std::string error;
        // This comes before the base SetUp because the window must open on the screen chosen here.
        if (!ownScreen(error)) FAIL() << "no X screen of the test's own: " << error;
        WindowedMatch::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // again before the window is used.
        if (IsSkipped()) return;
        // The display's own events for a new window (the pointer entering it) come first and
        // must not mix with the ones a test pushes.
        for (int quiet = 0, tries = 0; quiet < 3 && tries < 50; ++tries) {
            // The wait ends after three rounds in a row with an empty queue, or after 50 rounds,
            // about half a second of delays. One late event sets the count back to 0. The queue is
            // looked at before run(1), which would empty it.
            SDL_Delay(10);
            SDL_PumpEvents();
            quiet = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) ? 0 : quiet + 1;
            run(1);
        }
    }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on an error. The assertion leaves push alone, not the test that called
        // it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window->sdlWindow());
        e.button.which = which;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // The relative fields xrel and yrel stay 0, so the movement a test expects has to come from
    // the difference between two positions.
    void mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
    // pixels of the mouse events.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void key(bool down, SDL_Keycode k, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        push(e);
    }
    // A press and its release a frame later.
    void tap(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        key(true, k, false, mod);
        run(1);
        key(false, k, false, mod);
        run(1);
    }
    // The message alone is sent and the real window stays as it is, so a test sees how the game
    // answers the message without waiting for a window manager.
    void windowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(what);
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        push(e);
    }
    void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(e);
    }
    // The cue ball's heading on the table, degrees.
    static float yaw(const WhiteBall& ball) {
        // With x first, the angle is 0 along +z and 90 along +x. It jumps from 180 to -180, so
        // differences between two headings must be wrapped.
        const platform::Vec3 f = ball.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    const platform::Input& input() { return engine.input(); }
    // Pixel row from the bottom for an SDL row from the top.
    float flipped(int y) { return float(engine.screen().height - 1 - y); }
};

TEST_F(WindowInput, TheWindowOpensAt1280x720AndSetsTheScreen) {
    EXPECT_EQ(window->width(), 1280);
    EXPECT_EQ(window->height(), 720);
    EXPECT_EQ(engine.screen().width, 1280);
    EXPECT_EQ(engine.screen().height, 720);
}

TEST_F(WindowInput, AResizedWindowResizesTheScreenAndTheFlipFollows) {
    // The window system answers a change of size in its own time, so the loop polls for up to 100
    // rounds of 10 ms until the new width has reached the engine.
    SDL_SetWindowSize(window->sdlWindow(), 800, 600);
    for (int i = 0; i < 100 && engine.screen().width != 800; ++i) {
        SDL_Delay(10);
        run(1);
    }
    ASSERT_EQ(engine.screen().width, 800);
    ASSERT_EQ(engine.screen().height, 600);
    mouseButton(true, 0, 0);
    run(1);
    // Row 0 of 600 becomes 600 - 1 - 0 = 599. With the old height it would be 719.
    EXPECT_EQ(input().mousePosition(), Vec2(0, 599)) << "SDL's top-left is our top row";
    shoot();
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
}

TEST_F(WindowInput, MousePressMoveAndReleaseReachTheInputWithYUp) {
    mouseButton(true, 100, 200);
    run(1);
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(input().mousePosition(), Vec2(100, flipped(200)));

    mouseMove(150, 180);
    run(1);
    EXPECT_FALSE(input().getMouseButtonDown(0));
    // The axes give a tenth of the pixels moved: 150 - 100 = 50 to the right gives 5, and 200 -
    // 180 = 20 upwards gives 2.
    EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input().getAxis("Mouse Y"), 2.0f) << "up the screen is up";

    mouseButton(false, 150, 180);
    run(1);
    EXPECT_TRUE(input().getMouseButtonUp(0));
    EXPECT_FALSE(input().getMouseButton(0));

    mouseButton(true, 10, 10, SDL_BUTTON_RIGHT);
    run(1);
    EXPECT_TRUE(input().getMouseButtonDown(1));
    EXPECT_FALSE(input().getMouseButtonDown(0));
}

TEST_F(WindowInput, MouseEventsThatSdlMakesUpFromTouchesAreLeftToTheFingers) {
    // SDL marks the mouse events it makes from touches with this id. Taken as real clicks, they
    // would count a finger's press a second time.
    mouseButton(true, 300, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    run(1);
    EXPECT_FALSE(input().getMouseButtonDown(0));
}

TEST_F(WindowInput, FingersGetSmallIdsPixelPositionsAndPhasesAndTheFirstIsTheMouse) {
    finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f);
    run(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().getTouch(0).fingerId, 0);
    EXPECT_EQ(input().getTouch(0).phase, platform::TouchPhase::Began);
    // Fractions are scaled by the last pixel's index, not by the size: 0.25 * 1279 = 319.75. The
    // half height, 359.5, is the same from the top and from the bottom, so the flip is tested
    // further on, with a finger at y = 0.
    const Vec2 first(0.25f * 1279, 0.5f * 719);
    EXPECT_NEAR(input().getTouch(0).position.x, first.x, 1e-3f);
    EXPECT_NEAR(input().getTouch(0).position.y, first.y, 1e-3f);
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_TRUE(input().touchSupported());

    finger(SDL_FINGERDOWN, 9002, 0.75f, 0.0f);
    finger(SDL_FINGERMOTION, 7001, 0.3f, 0.5f);
    run(1);
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().getTouch(1).fingerId, 1);
    EXPECT_NEAR(input().getTouch(1).position.y, 719.0f, 1e-3f) << "the top of the screen";
    EXPECT_EQ(input().getTouch(0).phase, platform::TouchPhase::Moved);
    // The finger went from 0.25 to 0.3 of the width, which is 0.05 * 1279 = 63.95 pixels.
    EXPECT_NEAR(input().getTouch(0).deltaPosition.x, 0.05f * 1279, 1e-2f);

    finger(SDL_FINGERUP, 7001, 0.3f, 0.5f);
    run(1);
    // A lifted finger stays in the list for one frame, so that the game can see it end, and is
    // gone after the next.
    EXPECT_EQ(input().getTouch(0).phase, platform::TouchPhase::Ended);
    EXPECT_TRUE(input().getMouseButtonUp(0));
    run(1);
    ASSERT_EQ(input().touchCount(), 1);

    // A new finger takes the lowest id that is free again.
    finger(SDL_FINGERDOWN, 4242, 0.5f, 0.5f);
    run(1);
    ASSERT_EQ(input().touchCount(), 2);
    // Finger 9002 still holds id 1, so the new one gets the 0 that 7001 gave up. It comes second
    // in the list all the same: the index of a touch is not its id.
    EXPECT_EQ(input().getTouch(1).fingerId, 0);
}

TEST_F(WindowInput, TheGamesKeysArriveOncePerPressAndOthersAreIgnored) {
    const std::pair<SDL_Keycode, platform::Key> keys[] = {
        {SDLK_SPACE, platform::Key::Space},   {SDLK_ESCAPE, platform::Key::Escape},
        {SDLK_RETURN, platform::Key::Return}, {SDLK_LEFT, platform::Key::Left},
        {SDLK_RIGHT, platform::Key::Right},   {SDLK_UP, platform::Key::Up},
        {SDLK_DOWN, platform::Key::Down},     {SDLK_TAB, platform::Key::Tab},
        {SDLK_PAGEUP, platform::Key::PageUp}, {SDLK_PAGEDOWN, platform::Key::PageDown},
        {SDLK_LSHIFT, platform::Key::Shift},  {SDLK_RSHIFT, platform::Key::Shift}};
    for (const auto& [sdl, ours] : keys) {
        key(true, sdl);
        run(1);
        EXPECT_TRUE(input().getKeyDown(ours)) << SDL_GetKeyName(sdl);
        key(true, sdl, true);
        run(1);
        EXPECT_FALSE(input().getKeyDown(ours)) << "a held key's repeats are no new presses";
        EXPECT_TRUE(input().getKey(ours));
        // The release has to come before the next pair, since both Shift keys lead to the same
        // Key::Shift and the second must start from a key that is up.
        key(false, sdl);
        run(1);
        EXPECT_FALSE(input().getKey(ours));
    }
    key(true, SDLK_a);
    run(1);
    for (const auto& [sdl, ours] : keys) EXPECT_FALSE(input().getKey(ours));
}

TEST_F(WindowInput, TheWheelCountsItsNotchesForOneFrame) {
    // Two events in one frame are added up, 2 + 1 = 3, and the sum is back to 0 in the next frame.
    wheel(2);
    wheel(1);
    run(1);
    EXPECT_FLOAT_EQ(input().wheel(), 3.0f);
    run(1);
    EXPECT_FLOAT_EQ(input().wheel(), 0.0f);
}

TEST_F(WindowInput, F11AndAltReturnToggleFullScreenAndTheGameNeverSeesThem) {
    tap(SDLK_F11);
    EXPECT_TRUE(window->fullscreen());
    tap(SDLK_F11);
    EXPECT_FALSE(window->fullscreen());
    // The press is sent without its release, so that Return is still down when the game's view of
    // it is checked. The left Alt turns full screen on here and the right one turns it off below.
    key(true, SDLK_RETURN, false, KMOD_LALT);
    run(1);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_FALSE(input().getKey(platform::Key::Return)) << "Alt+Return is not the game's Return";
    key(false, SDLK_RETURN, false, KMOD_LALT);
    run(1);
    tap(SDLK_RETURN, KMOD_RALT);
    EXPECT_FALSE(window->fullscreen());
}

// Losing the focus or being minimised takes the player's attention away, the focus gives it
// back; keys held meanwhile are let go.
TEST_F(WindowInput, TheWindowSaysWhetherItHasThePlayersAttention) {
    key(true, SDLK_LEFT);
    run(1);
    for (const SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        windowEvent(away);
        run(1);
        EXPECT_FALSE(input().attended());
        EXPECT_FALSE(input().getKey(platform::Key::Left));
        EXPECT_EQ(window->minimised(), away == SDL_WINDOWEVENT_MINIMIZED);
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        run(1);
        EXPECT_TRUE(input().attended());
        // The focus alone clears the minimised state; no restored event is sent here.
        EXPECT_FALSE(window->minimised());
    }
}

TEST_F(WindowInput, ClosingTheWindowAsksTheApplicationToQuit) {
    EXPECT_TRUE(window->pumpEvents());
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    // The return value tells the caller whether to go on. It is asked for directly, with no frame
    // run in between.
    EXPECT_FALSE(window->pumpEvents());
    EXPECT_TRUE(window->closeRequested());
    EXPECT_TRUE(engine.application().quitRequested());
}

TEST_F(WindowInput, AClickOnTheTableAimsTheCueBallAtItInAMatch) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(30);
    WhiteBall* white = engine.findObjectOfType<WhiteBall>();
    ASSERT_NE(white, nullptr);
    // Up and to the right of the cue ball, clear of the rack and of the controls.
    const platform::Vec3 target(-8.0f, -2.3f, 1.5f);
    const platform::Vec3 s = engine.mainCamera()->worldToScreenPoint(target);
    // The camera's screen point counts y from the bottom, and the mouse event needs it from the
    // top.
    const int x = int(s.x), y = engine.screen().height - 1 - int(s.y);
    mouseButton(true, x, y);
    run(3);
    mouseButton(false, x, y);
    run(3);
    // Both points are put at height 0, so the wanted direction lies flat on the table and can be
    // compared with the ball's heading.
    const platform::Vec3 want = platform::normalizeOrZero(
        platform::Vec3(target.x, 0, target.z) -
        platform::Vec3(white->transform().position().x, 0, white->transform().position().z));
    platform::Vec3 facing = white->transform().forward();
    facing.y = 0;
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(glm::dot(platform::normalizeOrZero(facing), want), 0.999f);
    // The picture follows: the aim line now runs the new way from the cue ball.
    platform::LineRenderer* aim = engine.find("AimLine")->getComponent<platform::LineRenderer>();
    platform::Vec3 lineEnd;
    shoot([&] { lineEnd = aim->getPosition(1); });
    const platform::Vec3 along = platform::normalizeOrZero(lineEnd - white->transform().position());
    EXPECT_GT(glm::dot(along, want), 0.99f);
    const platform::Vec3 onLine = white->transform().position() + along * 1.0f;
    // The thin line in its colour laid over the cloth as see-through as the colour says: the
    // pixel across it that the line covers best is far nearer that than the cloth is.
    const platform::Color c = aim->endColor();
    // Swapping x and z and negating one gives a direction square to the line in the table's plane,
    // so this sample is bare cloth right beside it.
    const Rgb cloth = at(onLine + platform::Vec3(-along.z, 0, along.x) * 0.15f);
    const auto over = [&](float l, int under) {
        // For example, a full channel at alpha 0.5 over a cloth value of 100 gives 127.5 + 50 =
        // 177.5, rounded to 178.
        return int(std::lround(l * 255 * c.a + float(under) * (1 - c.a)));
    };
    const Rgb shown{over(c.r, cloth.r), over(c.g, cloth.g), over(c.b, cloth.b)};
    const platform::Vec3 s2 = engine.mainCamera()->worldToScreenPoint(onLine);
    // The projected point is cut to whole pixels and the line is thin, so the best of the 5 by 5
    // pixels round it counts. If the cloth is 60 away from the expected colour, that pixel must
    // come within 20.
    int best = 1 << 20;
    for (int d = -2; d <= 2; ++d)
        for (int e = -2; e <= 2; ++e)
            best = std::min(best, pixel(int(s2.x) + d, picture.height - 1 - int(s2.y) + e)
                                      .distance(shown));
    EXPECT_LE(best, cloth.distance(shown) / 3)
        << "no pixel near " << at(onLine) << " shows the line's " << shown << " over " << cloth;
}

// The rest of a shot through the window: drag the power slider, press the fire button.
TEST_F(WindowInput, DraggingThePowerSliderAndPressingFireShootsAlongTheAim) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(30);
    WhiteBall* white = engine.findObjectOfType<WhiteBall>();
    PoolCue* cue = engine.findObjectsOfType<PoolCue>(true).front();
    const platform::Vec3 aim = white->transform().forward();
    const platform::Rect slider =
        engine.find("PowerSlider")->getComponent<platform::RectTransform>()->screenRect();
    // The slider's rectangle counts y from the bottom. The drag starts a tenth of the way up and
    // ends in the middle, both turned into SDL rows.
    const int sx = int(slider.x + slider.width / 2);
    const int fromY = engine.screen().height - 1 - int(slider.y + slider.height * 0.1f);
    const int toY = engine.screen().height - 1 - int(slider.y + slider.height * 0.5f);
    mouseButton(true, sx, fromY);
    run(2);
    for (int i = 1; i <= 5; ++i) {
        // Multiplying before dividing makes the last step land on toY exactly: from 600 to 400 the
        // rows are 560, 520, 480, 440 and 400.
        mouseMove(sx, fromY + (toY - fromY) * i / 5);
        run(1);
    }
    mouseButton(false, sx, toY);
    run(2);
    // The handle's travel starts at the position of the least power, not at 0. If that were 0.2,
    // the middle of the slider would stand for 0.2 + 0.8 * 0.5 = 0.6.
    const float bottom = ButtonFireScript::positionFor(cue->minPowerScalar);
    EXPECT_NEAR(cue->m_powerScalar, ButtonFireScript::powerAt(bottom + (1 - bottom) * 0.5f), 0.02f);
    // The drag began on the slider, so it never turned the aim.
    EXPECT_GT(glm::dot(white->transform().forward(), aim), 0.9999f);

    const platform::Rect fire =
        engine.find("FireButton")->getComponent<platform::RectTransform>()->screenRect();
    const int fx = int(fire.x + fire.width / 2);
    const int fy = engine.screen().height - 1 - int(fire.y + fire.height / 2);
    mouseButton(true, fx, fy);
    run(2);
    mouseButton(false, fx, fy);
    run(2);
    // The height is dropped from the velocity before it is compared with the aim, so a small hop
    // of the ball does not count as a wrong direction.
    const platform::Vec3 v = white->m_rigidbody->velocity();
    EXPECT_GT(platform::length(v), 1.0f);
    EXPECT_GT(glm::dot(platform::normalizeOrZero(platform::Vec3(v.x, 0, v.z)), aim), 0.999f);
    EXPECT_EQ(cue->m_state, PoolCue::State::ROLL);
}

TEST_F(WindowInput, AFingerOnTheTableAimsTheCueBallAtIt) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(30);
    WhiteBall* white = engine.findObjectOfType<WhiteBall>();
    const platform::Vec3 target(-6.0f, -2.3f, -2.0f);
    const platform::Vec3 s = engine.mainCamera()->worldToScreenPoint(target);
    // This undoes the scaling by the last pixel's index and turns y over: a point on the top row,
    // 719 of 720, becomes 0.
    const float fx = s.x / float(engine.screen().width - 1);
    const float fy = 1.0f - s.y / float(engine.screen().height - 1);
    finger(SDL_FINGERDOWN, 7, fx, fy);
    run(3);
    finger(SDL_FINGERUP, 7, fx, fy);
    run(3);
    const platform::Vec3 want = platform::normalizeOrZero(
        platform::Vec3(target.x, 0, target.z) -
        platform::Vec3(white->transform().position().x, 0, white->transform().position().z));
    platform::Vec3 facing = white->transform().forward();
    facing.y = 0;
    EXPECT_GT(glm::dot(platform::normalizeOrZero(facing), want), 0.999f);
}

// A whole shot with the keyboard alone: turn, fine turn, power up and down, shoot.
TEST_F(WindowInput, AMatchIsPlayedWithKeysAlone) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(30);
    WhiteBall* white = engine.findObjectOfType<WhiteBall>();
    PoolCue* cue = engine.findObjectsOfType<PoolCue>(true).front();
    auto turnedWhileHeld = [&](SDL_Keycode k, bool fine, int frames) {
        const float before = yaw(*white);
        // Shift goes down before the arrow and up after it, so no frame of the turn runs at the
        // coarse speed.
        if (fine) key(true, SDLK_LSHIFT);
        key(true, k);
        run(frames);
        key(false, k);
        if (fine) key(false, SDLK_LSHIFT);
        run(1);
        // The remainder brings the difference into -180 to 180: from 170 to -170 is -340, which
        // becomes a turn of 20. A turn of more than half a circle would therefore be read wrongly,
        // so the frames held must stay short of that.
        return std::remainder(yaw(*white) - before, 360.0f);
    };
    const float seconds = 30 * kFrame;
    EXPECT_NEAR(turnedWhileHeld(SDLK_LEFT, false, 30), MatchKeys::kTurnSpeed * seconds, 2.0f);
    EXPECT_NEAR(turnedWhileHeld(SDLK_RIGHT, false, 30), -MatchKeys::kTurnSpeed * seconds, 2.0f);
    EXPECT_NEAR(turnedWhileHeld(SDLK_LEFT, true, 30), MatchKeys::kFineTurnSpeed * seconds, 0.3f);

    const platform::Slider* slider =
        engine.find("PowerSlider")->getComponent<platform::Slider>();
    const float range = slider->maxValue() - slider->minValue();
    // More presses than the range needs, so the value runs into its lower end and the steps below
    // start from a known place.
    for (int i = 0; i < 20; ++i) tap(SDLK_PAGEDOWN);
    EXPECT_FLOAT_EQ(cue->m_powerScalar, ButtonFireScript::powerAt(slider->minValue()))
        << "the power stops at its least";
    const float start = slider->value();
    tap(SDLK_PAGEUP);
    tap(SDLK_PAGEUP);
    run(1);
    EXPECT_NEAR(cue->m_powerScalar,
                ButtonFireScript::powerAt(start + 2 * MatchKeys::kPageStep * range), 1e-3f);
    // One notch down takes a wheel step off the two page steps already made, so the expected value
    // is still counted from start.
    wheel(-1);
    run(2);
    EXPECT_NEAR(cue->m_powerScalar,
                ButtonFireScript::powerAt(
                    start + (2 * MatchKeys::kPageStep - MatchKeys::kWheelStep) * range),
                1e-3f);

    // The aim is read after the turns above, just before the shot that must follow it.
    const platform::Vec3 aim = white->transform().forward();
    tap(SDLK_SPACE);
    run(2);
    const platform::Vec3 v = white->m_rigidbody->velocity();
    EXPECT_GT(platform::length(v), 0.5f);
    EXPECT_GT(glm::dot(platform::normalizeOrZero(platform::Vec3(v.x, 0, v.z)), aim), 0.999f);
    EXPECT_EQ(cue->m_state, PoolCue::State::ROLL);
}

// Escape opens and closes the pause panel; a window away from the player pauses the match and
// gives it back on the return, but a pause the player made stays.
TEST_F(WindowInput, EscapeAndTheWindowsAttentionPauseTheMatch) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(30);
    // Both signs are needed: time stands still and the panel can be found, which it cannot be
    // while hidden. A false result may come from either one, so the time scale is checked by
    // itself after the panel closes.
    auto paused = [&] { return engine.time().timeScale == 0.0f && engine.find("PausePanel"); };
    platform::GameObject* panel = engine.find("PausePanel");
    ASSERT_EQ(panel, nullptr) << "hidden until paused";
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(paused());
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(paused());
    EXPECT_EQ(engine.time().timeScale, 1.0f);

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    run(2);
    EXPECT_TRUE(paused());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    run(2);
    EXPECT_FALSE(paused()) << "the match goes on where it was left";

    // The player's pause comes first and the focus is lost on top of it, so the return of the
    // focus must not end a pause it did not start.
    tap(SDLK_ESCAPE);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    run(2);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    run(2);
    EXPECT_TRUE(paused()) << "the player's own pause";
}

}  // namespace
