/*
 * Checks the cue ball's extra duties: reporting the first ball it touches in a shot, clicking on
 * its aimed target, and being dragged by hand within bounds. Drags go the whole way from scripted
 * pointer input through the camera's screen positions to the ball, so a scene must be open before
 * one is scripted. While a drag lasts, the constraint is on and the collider off, and the release
 * restores both. The constraint is also tested alone, switched on by hand with no pointer
 * involved.
 */
#include "TableFixture.h"
#include "table/Constraint.h"
#include "table/WhiteBall.h"

using platform::Vec2;
using platform::Vec3;

namespace {

class WhiteBallTest : public TableFixture {
protected:
    platform::ScriptedInput script;

    void SetUp() override {
        TableFixture::SetUp();
        // The source reads script anew for each frame, so a test can add input after the scene is
        // open, as long as its frame numbers still lie ahead.
        engine.setInputSource([this](long frame, platform::Input& in) { script.feed(frame, in); });
    }
    Vec2 screenOf(Vec3 world) { return Vec2(engine.mainCamera()->worldToScreenPoint(world)); }
    // Drags from the cue ball to a table point with the mouse or a finger, then lets go.
    void dragCueTo(Vec3 target,
                   platform::ScriptedInput::Pointer p = platform::ScriptedInput::Pointer::Mouse) {
        // Input is scheduled by absolute frame number, starting with the next frame. The 14 frames
        // run below outlast the drag's 10, so the release is handled before the method returns.
        const long f = engine.time().frameCount() + 1;
        script.drag(f, screenOf(cue()->transform().position()), screenOf(target), 10, p);
        run(14 * kFrame);
    }
};

TEST_F(WhiteBallTest, FirstBallIsReportedAtMostOncePerShot) {
    BallEventRecorder hub(engine);
    open(3);
    strikeAt(ball("Ball1")->transform().position(), 8.0f);
    ASSERT_GT(runUntilRest(), 0.0f);
    ASSERT_EQ(hub.firstBalls.size(), 1u);
    EXPECT_EQ(hub.firstBalls[0], "Ball1");

    // Only clear() re-arms the report, as the referee does at each hand-over.
    WhiteBall* w = cue();
    // The break may have pocketed any given ball: the second shot goes at one still in play.
    PoolBall* other = nullptr;
    // The loop keeps the last match, so any object ball still in play may be chosen. The second
    // shot may touch a different ball on its way, which is why only the number of reports is
    // checked afterwards.
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (!b->isCueBall() && !b->pocketed) other = b;
    ASSERT_NE(other, nullptr);
    w->clear();
    strikeAt(other->transform().position(), 3.0f);
    runUntilRest();
    EXPECT_EQ(hub.firstBalls.size(), 2u);
}

TEST_F(WhiteBallTest, ContactWithTheAimedBallClicksEvenWhenItIsNotTheFirst) {
    open(3);
    int clicks = 0;
    // The subscription takes an object and a member function, so the count is kept behind a small
    // listener. The listener must outlive the subscription, which the inner block below ends
    // first.
    struct Counter {
        int* n;
        void onBallHitBall(Vec3) { ++*n; }
    } counter{&clicks};
    WhiteBall* w = cue();
    place(*w, Vec3(-8, -2.3f, 1.5f));
    place(*ball("Ball2"), Vec3(-7.5f, -2.3f, 1.5f));
    place(*ball("Ball3"), Vec3(-7.0f, -2.3f, 1.5f));
    engine.frame(kFrame);
    w->m_hitBall = true;  // some other ball was touched first in this shot
    w->setTarget(ball("Ball2"), ball("Ball2")->transform().position());
    {
        // Here hub() is the fixture's accessor for the open scene's hub, so it needs the scene
        // opened first. In tests with a local recorder named hub, that name hides it.
        const HubSubscription listening =
            hub().onBallHitBall.subscribeScoped(&counter, &Counter::onBallHitBall);
        strikeAt(ball("Ball2")->transform().position(), 2.0f);
        run(0.5f);
    }
    // A lower bound, since Ball2 is driven on towards Ball3 and later contacts may add clicks.
    EXPECT_GE(clicks, 2);  // the cue ball's click for its target, and the struck ball's own
    EXPECT_FALSE(w->m_targetBall);
}

struct DragCase {
    const char* label;
    int scene;
    bool paused;
    bool rolling;
    bool allowed;
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.label; }
};

class BallInHandTest : public WhiteBallTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(BallInHandTest, DragStartsOnlyWhenTheRulesAllow) {
    const DragCase& c = GetParam();
    open(c.scene);
    WhiteBall* w = cue();
    runState().isPause = c.paused;
    // A ball at rest needs more than 0.5 s to go from ROLL to DONE, and the drag takes 14 frames,
    // about 0.23 s, so the state set here lasts through it.
    if (c.rolling) w->m_state = PoolBall::State::ROLL;
    const Vec3 before = w->transform().position();
    // The drag runs along z because a match scene holds x at -11: a lengthwise drag would be
    // clamped there and could not tell an allowed drag from a refused one.
    dragCueTo(before + Vec3(0, 0, 1.2f));
    const float moved = platform::distance(w->transform().position(), before);
    if (c.allowed)
        EXPECT_NEAR(moved, 1.2f, 0.05f) << c.label;
    else
        EXPECT_LT(moved, 0.01f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Gates, BallInHandTest,
                         ::testing::Values(DragCase{"match scene", 3, false, false, true},
                                           DragCase{"paused", 3, true, false, false},
                                           DragCase{"rolling", 3, false, true, false},
                                           DragCase{"tutorial", 4, false, false, false},
                                           DragCase{"three cushion", 6, false, false, false},
                                           DragCase{"snooker", 7, false, false, false}));

TEST_F(WhiteBallTest, MatchSceneDragSlidesAlongTheHeadStringWithinTheCrossRange) {
    open(5);
    WhiteBall* w = cue();
    dragCueTo(Vec3(-6, -2.3f, 6));
    // Both drags aim outside the range on each axis, so the results are the limits themselves: x
    // is fixed at -11, and z goes from -2.6 to 2.7, which is not symmetric.
    EXPECT_NEAR(w->transform().position().x, -11, 1e-3);
    EXPECT_NEAR(w->transform().position().y, -2.3f, 1e-3);
    EXPECT_NEAR(w->transform().position().z, 2.7f, 1e-3);
    dragCueTo(Vec3(-12, -2.3f, -6), platform::ScriptedInput::Pointer::Finger);
    EXPECT_NEAR(w->transform().position().x, -11, 1e-3);
    EXPECT_NEAR(w->transform().position().z, -2.6f, 1e-3);
    // Let go: the constraint and the drag end, the ball is solid again.
    EXPECT_FALSE(w->m_mouseDown);
    EXPECT_FALSE(w->m_constraint->enabled());
    EXPECT_TRUE(w->sphereCollider->enabled());
}

TEST_F(WhiteBallTest, MenuTableWidensTheLengthwiseRangeAfterTheFirstShot) {
    open(2);
    WhiteBall* w = cue();
    dragCueTo(Vec3(-5, -2.3f, 2));
    EXPECT_NEAR(w->transform().position().x, -10.5f, 1e-3);
    // With the flag cleared, the same target at x -5 is reachable, where it was cut to -10.5
    // before. The looser tolerance below allows for the trip through screen coordinates; a clamped
    // value needs none.
    w->m_constraint->turnoInicial = false;
    dragCueTo(Vec3(-5, -2.3f, 2));
    EXPECT_NEAR(w->transform().position().x, -5, 0.05f);
}

TEST_F(WhiteBallTest, MoveOntoAnotherBallIsRefused) {
    open(2);
    WhiteBall* w = cue();
    // Without this the range would end at -10.5, and the ball would stop there without ever being
    // brought near the apex ball.
    w->m_constraint->turnoInicial = false;
    PoolBall* apex = ball("Ball1");
    dragCueTo(apex->transform().position());
    EXPECT_GE(platform::distance(w->transform().position(), apex->transform().position()),
              2 * w->getRadius() - 1e-3f);
    EXPECT_LT(w->transform().position().x, apex->transform().position().x);
}

TEST_F(WhiteBallTest, ReleaseWhileRollingKeepsTheDragUntilTheNextRelease) {
    open(3);
    WhiteBall* w = cue();
    // Counting from f, the first run covers frames f to f+2, the second f+3 to f+5 with the
    // release at f+4, and the third f+6 to f+10 with the new press and release. Changing a run
    // length means shifting these numbers too.
    const long f = engine.time().frameCount() + 1;
    script.press(f, screenOf(w->transform().position()));
    run(3 * kFrame);
    ASSERT_TRUE(w->m_mouseDown);
    w->m_state = PoolBall::State::ROLL;
    script.release(f + 4, screenOf(w->transform().position()));
    run(3 * kFrame);
    EXPECT_TRUE(w->m_mouseDown);
    w->m_state = PoolBall::State::DONE;
    // The press lands away from the cue ball, so it starts no new drag: what the following release
    // ends is the old one.
    script.press(f + 8, screenOf(Vec3(-5, 0, 0)));
    script.release(f + 9, screenOf(Vec3(-5, 0, 0)));
    run(5 * kFrame);
    EXPECT_FALSE(w->m_mouseDown);
}

struct ClampCase {
    const char* label;
    int scene;
    bool turnoInicial;
    bool constraintY;
    Vec3 from;
    Vec3 expected;
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.label; }
};

class ConstraintTest : public TableFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ConstraintTest, ClampsTheCueBallAfterTheFrame) {
    const ClampCase& c = GetParam();
    open(c.scene);
    WhiteBall* w = cue();
    // Gravity would change the height during the frame and blur the check on y. The constraint is
    // enabled by hand below because normally only a drag turns it on.
    w->m_rigidbody->setUseGravity(false);
    w->m_constraint->turnoInicial = c.turnoInicial;
    w->m_constraint->constraintY = c.constraintY;
    w->m_constraint->setEnabled(true);
    place(*w, c.from);
    engine.frame(kFrame);
    const Vec3 p = w->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.label;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.label;
    EXPECT_NEAR(p.z, c.expected.z, 1e-3) << c.label;
}

// In the match scenes x becomes -11 whatever turnoInicial says. In the menu scene the flag selects
// the range: -14 becomes -13 and -5 becomes -10.5 while it is set, but -5 stays and -1 becomes
// -2.2 once it is cleared. With constraintY set, the height is limited to a range, 50 becoming 40,
// instead of being held at -2.3.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ConstraintTest,
    ::testing::Values(
        ClampCase{"match: head string, far side", 3, true, false, {-5, -1, 4}, {-11, -2.3f, 2.7f}},
        ClampCase{"match: near side", 5, false, false, {-12, -2.3f, -4}, {-11, -2.3f, -2.6f}},
        ClampCase{"menu: break area", 2, true, false, {-5, -2.3f, 0}, {-10.5f, -2.3f, 0}},
        ClampCase{"menu: below the break area", 2, true, false, {-14, -2.3f, 0}, {-13, -2.3f, 0}},
        ClampCase{"menu: after the first shot", 2, false, false, {-5, -2.3f, 0}, {-5, -2.3f, 0}},
        ClampCase{"menu: foot end", 2, false, false, {-1, -2.3f, 1}, {-2.2f, -2.3f, 1}},
        ClampCase{"menu: height range", 2, false, true, {-6, 50, 0}, {-6, 40, 0}}));

}  // namespace
