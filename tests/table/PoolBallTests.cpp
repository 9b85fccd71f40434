/*
 * Checks the life of a single ball: it waits in IDLE, goes to ROLL when struck or touched, and
 * ends in DONE once it has been slow for long enough. Some tests let a real shot run through the
 * physics, while others write m_state or a velocity directly to reach one situation quickly. What
 * a ball does also depends on the scene index given to open(), so the contact rule is tried in two
 * scenes.
 */
#include "TableFixture.h"
#include "table/PoolBall.h"

using platform::Vec3;

namespace {

class PoolBallTest : public TableFixture {};

TEST_F(PoolBallTest, StruckCueBallAnnouncesOnceTouchedBallRollsAndEveryBallComesToRest) {
    test_support::HubRecorder hub(engine);
    open(3);
    PoolBall* apex = ball("Ball1");
    ASSERT_NE(apex, nullptr);
    EXPECT_EQ(apex->m_state, PoolBall::State::IDLE);
    strikeAt(apex->transform().position(), 4.0f);
    EXPECT_EQ(hub.fireBalls.size(), 1u);
    EXPECT_EQ(cue()->m_state, PoolBall::State::ROLL);

    bool rolled = false;
    // Polled frame by frame for up to 120 frames, or 2 s, because the apex ball could roll and be
    // done again before a single late check.
    for (int i = 0; i < 120 && !rolled; ++i) {
        engine.frame(kFrame);
        rolled = apex->m_state == PoolBall::State::ROLL;
    }
    EXPECT_TRUE(rolled);
    EXPECT_TRUE(apex->ballHit);

    // runUntilRest() gives -1 when its time limit passes, so this also fails if a ball never
    // settles.
    EXPECT_GT(runUntilRest(), 0.0f);
    EXPECT_EQ(hub.fireBalls.size(), 1u);
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
        if (b->m_state == PoolBall::State::DONE) {
            EXPECT_GT(b->m_slowTime, b->slowTime) << b->gameObject().name();
        }
    }
}

TEST_F(PoolBallTest, SlowTimeCarriesOverToTheNextRollUntilReset) {
    open(3);
    PoolBall* b = ball("Ball5");
    // A ball that once stayed slow for longer than slowTime...
    b->m_state = PoolBall::State::ROLL;
    // The ball lies still, so its slow time grows from the start. Being done after 1.2 s here and
    // still rolling after 0.5 s below places the limit between those two times.
    run(1.2f);
    ASSERT_EQ(b->m_state, PoolBall::State::DONE);
    // ...is done on its first slow frame of a later roll.
    b->m_state = PoolBall::State::ROLL;
    engine.frame(kFrame);
    EXPECT_EQ(b->m_state, PoolBall::State::DONE);
    // A reset starts the count again.
    b->resetBall();
    b->m_state = PoolBall::State::ROLL;
    run(0.5f);
    EXPECT_EQ(b->m_state, PoolBall::State::ROLL);
}

TEST_F(PoolBallTest, ResetReturnsToTheStartingSpotFacingNinetyDegrees) {
    open(3);
    PoolBall* b = ball("Ball3");
    const Vec3 home = b->m_initalPos;
    place(*b, Vec3(-8, -2.3f, 1));
    b->transform().setEulerAngles({30, 10, 0});
    b->m_state = PoolBall::State::DONE;
    b->resetBall();
    // No frame runs between the reset and these checks, so physics cannot have shifted the ball
    // from its spot.
    EXPECT_EQ(b->m_state, PoolBall::State::IDLE);
    EXPECT_LT(platform::distance(b->transform().position(), home), 1e-4f);
    const Vec3 e = b->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
}

TEST_F(PoolBallTest, NumberComesFromTheNameAndTheCueBallHasNone) {
    open(3);
    // A two-digit name shows that the whole number is read: taking one digit would give 1 for
    // Ball12, the same as for Ball1.
    EXPECT_EQ(ball("Ball12")->ballIndex, 12);
    EXPECT_EQ(ball("Ball1")->ballIndex, 1);
    EXPECT_EQ(cue()->ballIndex, -1);
}

struct HitCase {
    int scene;
    bool objectContactCounts;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << "scene " << c.scene; }
};

class BallHitRuleTest : public TableFixture, public ::testing::WithParamInterface<HitCase> {};

// In the tutorial only the cue ball's touch marks a ball as hit; elsewhere any ball's does.
TEST_P(BallHitRuleTest, WhichContactsMarkABallAsHit) {
    open(GetParam().scene);
    PoolBall* mover = ball("Ball6");
    PoolBall* target = ball("Ball7");
    place(*mover, Vec3(-8, -2.3f, 1.5f));
    place(*target, Vec3(-7, -2.3f, 1.5f));
    engine.frame(kFrame);
    mover->m_rigidbody->setVelocity(Vec3(5, 0, 0));
    run(1.0f);
    // The target starts to roll in both scenes; only the ballHit flag depends on the rule.
    EXPECT_EQ(target->m_state, PoolBall::State::ROLL);
    EXPECT_EQ(target->ballHit, GetParam().objectContactCounts);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BallHitRuleTest,
                         ::testing::Values(HitCase{3, true}, HitCase{4, false}));

}  // namespace
