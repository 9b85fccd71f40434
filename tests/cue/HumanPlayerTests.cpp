/*
 * Plays scripted mouse and finger input into a match scene and checks how a human player turns the
 * cue ball, when the player must not, and what happens as a turn starts and ends. A typical test
 * notes yaw() and aimsServed(), schedules input from nextFrame() on, runs it and compares the
 * differences, since opening the scene can already have served aims. The flag isNuevoControl
 * selects between facing the touched point and turning by pointer movement, and it is set before
 * open.
 */
#include <cmath>

#include "HumanControlFixture.h"
#include "common/SceneIndex.h"
#include "controls/ButtonAimScript.h"
#include "controls/HumanPlayer.h"
#include "support/HubRecorder.h"

using platform::Vec2;
using platform::Vec3;

namespace {

class HumanPlayerTest : public HumanControlFixture {
protected:
    // A point of the cloth in front of the cue ball, clear of the rack and of the HUD.
    static constexpr Vec3 kAhead{-8.0f, -2.3f, 1.5f};

    // The arguments of atan2 are x, then z, because yaw 0 faces +z and grows towards +x. A target
    // straight along -x gives -90, which becomes 270 to match the range of Euler angles.
    float yawTowards(Vec3 target) {
        const Vec3 d = target - cueBall().transform().position();
        float y = std::atan2(d.x, d.z) * 57.2957795f;
        return y < 0 ? y + 360 : y;
    }
};

// The shorter way round between two headings, from 0 to 180. For 359.5 and 0 the plain difference
// is 359.5, but the result is 0.5, so a heading just below a full turn still counts as close to
// zero.
float yawDistance(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

TEST_F(HumanPlayerTest, TemplatesSeatTwoTaggedHumans) {
    open(SceneIndex::EightBallRace, 2);
    for (int seat : {0, 1}) {
        HumanPlayer* p = human(seat);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gameObject().tag(), std::to_string(seat + 1) + "_Player");
        EXPECT_EQ(p->playerName, "Player " + std::to_string(seat + 1));
        EXPECT_TRUE(engine.log().contains("PLAYER CREADO= HumanPlayer" + std::to_string(seat + 1)));
    }
    // The HUD was built without any players, so the fire button must have found both by itself
    // once they were spawned.
    EXPECT_EQ(fire().player1.get(), human(0));
    EXPECT_EQ(fire().player2.get(), human(1));
    EXPECT_TRUE(fire().hayPlayer2);
}

// ---------------------------------------------------------------- the break restriction

struct YawCase {
    float yaw;
    // The two expected results belong to HumanPlayer::restrictBreak and
    // ButtonAimScript::restrictBreak, in that order. They are kept apart because the two differ
    // for the yaws from 270 to 271.
    float variantA;
    float variantB;
};

class BreakRestrictionTest : public HumanPlayerTest,
                             public ::testing::WithParamInterface<YawCase> {};

TEST_P(BreakRestrictionTest, KeepsTheAimInTheForwardHalf) {
    const YawCase& c = GetParam();
    open(SceneIndex::EightBallRace, 1);
    setYaw(c.yaw);
    HumanPlayer::restrictBreak(cueBall().transform());
    EXPECT_NEAR(yawDistance(yaw(), c.variantA), 0, 1e-3f) << "variant A";
    // The first variant may have turned the ball already, so the starting yaw is set again for the
    // second.
    setYaw(c.yaw);
    ButtonAimScript::restrictBreak(cueBall().transform());
    EXPECT_NEAR(yawDistance(yaw(), c.variantB), 0, 1e-3f) << "variant B";
}

// The allowed half runs from 0 to 180, and a yaw outside goes to the nearer end: 200 to 180, 300
// to 0. One degree of slack is left at 181, while 181.5 is brought back. Variant A also leaves 270
// to 271 alone, where variant B already goes to 0.
INSTANTIATE_TEST_SUITE_P(Cases, BreakRestrictionTest,
                         ::testing::Values(YawCase{200, 180, 180}, YawCase{300, 0, 0},
                                           YawCase{270.5f, 270.5f, 0}, YawCase{270, 270, 0},
                                           YawCase{271, 271, 0}, YawCase{181, 181, 181},
                                           YawCase{181.5f, 180, 180}, YawCase{90, 90, 90},
                                           YawCase{359.5f, 0, 0}));

// ---------------------------------------------------------------- the new scheme

struct TouchCase {
    const char* label;
    Vec3 target;
    bool breakShot;
    // The yaw expected, or a negative value for "facing the target".
    float expectYaw;
    Pointer pointer;
};

class NewSchemeTest : public HumanPlayerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(NewSchemeTest, TouchedPointTurnsTheCueBallAtOnceAndEveryFrameAsksForAnAim) {
    const TouchCase& c = GetParam();
    // Set before the scene opens, because each player holds a sacarBolaBlanca of its own and does
    // not look only at the shared one.
    runState().sacarBolaBlanca = c.breakShot;
    open(SceneIndex::EightBallRace, 2);
    const float expect = c.expectYaw < 0 ? yawTowards(c.target) : c.expectYaw;
    const int served = aimsServed(), steps = logCount("PULSANDOLO");

    const long f = nextFrame();
    script.press(f, screenOf(c.target), c.pointer);
    // Just one frame is run before the heading is compared, so a turn spread over several frames
    // would fail here.
    engine.frame(kFrame);
    EXPECT_NEAR(yawDistance(yaw(), expect), 0, 0.5f);
    EXPECT_NEAR(human(0)->mousePos.x, c.target.x, 0.01f);
    EXPECT_FLOAT_EQ(human(0)->mousePos.y, -2.3f);
    EXPECT_NEAR(human(0)->mousePos.z, c.target.z, 0.01f);

    // Held for four more frames, then let go: one step per held frame, from one player only.
    script.release(f + 5, screenOf(c.target), c.pointer);
    runScript();
    run(3 * kFrame);
    // The press on frame f and the release on f + 5 leave five held frames, f to f + 4. Two humans
    // are seated, so if both reacted to the pointer the count would be ten.
    EXPECT_EQ(logCount("PULSANDOLO") - steps, 5);
    EXPECT_EQ(aimsServed() - served, 5);
    EXPECT_FALSE(human(0)->moverCue);
}

// The same kind of point behind the cue ball is faced freely outside the break. During the break
// it is limited to the nearer end of the forward half: 180 for the point at negative z, 0 for the
// one at positive z.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewSchemeTest,
    ::testing::Values(
        TouchCase{"MouseAhead", {-8.0f, -2.3f, 1.5f}, false, -1, Pointer::Mouse},
        TouchCase{"FingerAhead", {-8.0f, -2.3f, -1.0f}, false, -1, Pointer::Finger},
        TouchCase{"BehindOutsideTheBreak", {-12.5f, -2.3f, -1.0f}, false, -1, Pointer::Mouse},
        TouchCase{"BehindDuringTheBreak", {-12.5f, -2.3f, -1.0f}, true, 180, Pointer::Mouse},
        TouchCase{
            "BehindTheOtherSideDuringTheBreak", {-12.5f, -2.3f, 1.0f}, true, 0, Pointer::Finger}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// ---------------------------------------------------------------- the old scheme

TEST_F(HumanPlayerTest, OldSchemeTurnsByHorizontalMouseMovement) {
    // Selected before open, so that the player starts out in this scheme.
    runState().isNuevoControl = false;
    open(SceneIndex::EightBallRace, 1);
    const float before = yaw();
    const int served = aimsServed();
    // Along the top of the screen, away from the cue ball that would block turning.
    const long f = nextFrame();
    // The pointer goes to its starting place with the button up, so that this jump does not count
    // towards the 600 pixels of the drag, which come to 5 degrees.
    script.moveTo(f, Vec2(300, 650));
    script.drag(f + 1, Vec2(300, 650), Vec2(900, 650), 10);
    runScript();
    run(2 * kFrame);
    // 600 px × 0.1 ("Mouse X") × 5 degrees × 1/60 s.
    EXPECT_NEAR(yawDistance(yaw(), before + 600 * 0.1f * 5 / 60), 0, 0.01f);
    // One request more than the drag has steps: with the mouse, holding the button is enough,
    // while the phone test below counts only the frames in which the finger moves.
    EXPECT_EQ(aimsServed() - served, 11);
}

TEST_F(HumanPlayerTest, OldSchemeIsBlockedWhileThePointerIsOverTheCueBall) {
    runState().isNuevoControl = false;
    open(SceneIndex::EightBallRace, 1);
    // No ball in hand, so the press does not pick the cue ball up.
    cueBall().foul = false;
    const float before = yaw();
    const int served = aimsServed();
    const Vec2 onBall = screenOf(cueBall().transform().position());
    const long f = nextFrame();
    script.moveTo(f, onBall);
    script.press(f + 1, onBall);
    // Three pixels would turn the ball by 3 × 0.1 × 5 / 60 = 0.025 degrees, far more than the
    // tolerance below, so a missing block would show.
    script.moveTo(f + 2, onBall + Vec2(3, 0));
    script.release(f + 3, onBall + Vec2(3, 0));
    runScript();
    EXPECT_NEAR(yawDistance(yaw(), before), 0, 1e-4f);
    EXPECT_EQ(aimsServed(), served);
    EXPECT_TRUE(engine.log().contains("True"));
}

TEST_F(HumanPlayerTest, OldSchemeOnAPhoneTurnsOnlyWithAMovingFinger) {
    runState().isNuevoControl = false;
    // The platform name decides between mouse and finger handling, and it is in place before the
    // player is created.
    engine.application().platform = "Android";
    open(SceneIndex::EightBallRace, 1);
    const float before = yaw();
    const int served = aimsServed();

    // A finger that rests: no turn and no aim request.
    long f = nextFrame();
    script.press(f, Vec2(300, 650), Pointer::Finger);
    script.release(f + 6, Vec2(300, 650), Pointer::Finger);
    runScript();
    EXPECT_NEAR(yawDistance(yaw(), before), 0, 1e-4f);
    EXPECT_EQ(aimsServed(), served);

    // A moving finger: (pixels moved) × 5 × frame time.
    f = nextFrame();
    // The frame number is taken afresh, as the first script has used up the earlier ones. Finger
    // movement lacks the mouse's factor of 0.1, so 120 pixels give 120 × 5 / 60 = 10 degrees.
    script.drag(f, Vec2(300, 650), Vec2(420, 650), 6, Pointer::Finger);
    runScript();
    run(2 * kFrame);
    EXPECT_NEAR(yawDistance(yaw(), before + 120 * 5.0f / 60), 0, 0.01f);
    EXPECT_EQ(aimsServed() - served, 6);
}

// ---------------------------------------------------------------- when the controls turn nothing

struct UiStartCase {
    const char* label;
    platform::Rect start;
    bool newScheme;
    Pointer pointer;
    // Degrees the control itself may turn: the aim wheel turns while the drag crosses it.
    float ownTurn = 0;
};

class UiStartTest : public HumanPlayerTest, public ::testing::WithParamInterface<UiStartCase> {};

TEST_P(UiStartTest, DragThatStartsOnTheInterfaceNeverTurnsTheCueBall) {
    const UiStartCase& c = GetParam();
    runState().isNuevoControl = c.newScheme;
    open(SceneIndex::EightBallRace, 1);
    const float before = yaw();
    const Vec2 from = c.start.center();
    const long f = nextFrame();
    script.moveTo(f, from, c.pointer);
    // The press lands on the control, but the drag ends on open cloth, where a press of its own
    // would turn the ball. What counts is where the drag began, not where the pointer is now.
    script.drag(f + 1, from, screenOf(kAhead), 12, c.pointer);
    runScript();
    run(2 * kFrame);
    // An upper bound and not an equality, because the aim wheel may turn the ball by some amount
    // up to ownTurn; for the other controls the bound is practically zero.
    EXPECT_LE(yawDistance(yaw(), before), c.ownTurn + 1e-4f);
    EXPECT_FALSE(human(0)->moverCue);
}

// The drag starts at the centre of the aim button, so it can cross at most half the width, 50
// pixels, before it leaves; that times kDegreesPerPixel is the most the wheel may add.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiStartTest,
    ::testing::Values(UiStartCase{"SliderNewScheme", kSlider, true, Pointer::Mouse},
                      UiStartCase{"SliderNewSchemeFinger", kSlider, true, Pointer::Finger},
                      UiStartCase{"SliderOldScheme", kSlider, false, Pointer::Mouse},
                      UiStartCase{"FireButton", kFire, true, Pointer::Mouse},
                      UiStartCase{"AimButton", kAim, true, Pointer::Finger,
                                  kAim.width / 2 * ButtonAimScript::kDegreesPerPixel},
                      UiStartCase{"MaxButton", kMax, false, Pointer::Mouse}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(HumanPlayerTest, SliderDragStillMovesTheSlider) {
    open(SceneIndex::EightBallRace, 1);
    platform::Slider& slider = *fire().barraSlider;
    // Starts from the maximum, so that a drag to the left has to lower the value. Ending strictly
    // between the limits shows that it follows the pointer and does not jump to one end.
    slider.setValue(slider.maxValue());
    run(kFrame);
    // To a point of the cloth above the slider's left part: the value follows the pointer.
    const long f = nextFrame();
    script.drag(f, kSlider.center(), screenOf(Vec3(-12.8f, -2.3f, 0)), 12);
    runScript();
    EXPECT_LT(slider.value(), slider.maxValue());
    EXPECT_GT(slider.value(), slider.minValue());
}

struct IdleCase {
    const char* label;
    bool paused;
    bool notMyTurn;
    bool gameOver;
};

class IdleTest : public HumanPlayerTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTest, PlayerWhoMayNotActTurnsNothing) {
    const IdleCase& c = GetParam();
    open(SceneIndex::EightBallRace, 1);
    HumanPlayer& p = *human(0);
    // The three conditions are applied after opening, to a player who could otherwise act, so each
    // case tests its own reason for being idle.
    runState().isPause = c.paused;
    if (c.notMyTurn) p.m_myTurn = false;
    if (c.gameOver) hub().gameover("Player 1: Wins!");
    const float before = yaw();
    const long f = nextFrame();
    script.drag(f, screenOf(kAhead), screenOf(Vec3(-6, -2.3f, -1.5f)), 6);
    runScript();
    EXPECT_NEAR(yawDistance(yaw(), before), 0, 1e-4f);
    EXPECT_FALSE(p.moverCue);
    // Of the three conditions only the pause hides the interface; waiting for a turn or a finished
    // game leaves it showing.
    EXPECT_EQ(p.InterfazVisible, !c.paused);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleTest,
                         ::testing::Values(IdleCase{"Paused", true, false, false},
                                           IdleCase{"NotMyTurn", false, true, false},
                                           IdleCase{"GameOver", false, false, true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(HumanPlayerTest, TurnStartRefreshesTheBreakFlagAndDrawsTheAim) {
    open(SceneIndex::EightBallRace, 2);
    ASSERT_FALSE(human(1)->sacarBolaBlanca);
    // Changed after the players were made, so the second player still holds the old value until
    // the turn starts and copies it over.
    runState().sacarBolaBlanca = true;
    const int served = aimsServed();
    hub().playersTurn(1);
    EXPECT_TRUE(human(1)->sacarBolaBlanca);
    EXPECT_TRUE(engine.log().contains("ENABLE HUMANOOOO"));
    run(kFrame);
    // No input has been given, so the single aim comes from the start of the turn itself; without
    // it the line would be missing until the player first touched something.
    EXPECT_EQ(aimsServed() - served, 1);
    EXPECT_TRUE(human(1)->m_myTurn);
}

TEST_F(HumanPlayerTest, TurnStartsAimingAtTheNearestBallNotStraightOn) {
    open(SceneIndex::EightBallRace, 1);
    runState().sacarBolaBlanca = false;
    // Off to the side of the cue ball, nearer than the rack.
    const Vec3 at = cueBall().transform().position();
    platform::GameObject& near = *engine.find("Ball5");
    // The ball is about 1.08 away at a yaw of roughly 34 degrees. The cue ball is then set to yaw
    // 0, so a turn that merely kept the old heading would fail the comparison.
    near.transform().setPosition(at + Vec3(0.6f, 0, 0.9f));
    setYaw(0);
    hub().playersTurn(0);
    run(kFrame);
    const Vec3 forward = cueBall().transform().forward();
    EXPECT_NEAR(platform::distance(forward, platform::normalizeOrZero(Vec3(0.6f, 0, 0.9f))), 0,
                1e-3f);
    EXPECT_EQ(cue().m_targetBall.get(), near.getComponent<PoolBall>());
}

TEST_F(HumanPlayerTest, DispararFiresThePlayersCueAndHidesItsControls) {
    open(SceneIndex::EightBallRace, 1);
    HumanPlayer& p = *human(0);
    const test_support::HubRecorder rec(engine);
    // The shot is checked after a frame has run, when the stick has gone over to ROLL and the
    // player's controls are down.
    p.Disparar();
    run(kFrame);
    EXPECT_EQ(rec.fireBalls.size(), 1u);
    EXPECT_FALSE(p.InterfazVisible);
    EXPECT_FALSE(p.hubActivado);
    EXPECT_EQ(cue().m_state, PoolCue::State::ROLL);
}

}  // namespace
