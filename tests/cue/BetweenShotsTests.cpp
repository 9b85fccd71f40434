#include "HumanControlFixture.h"
#include "common/SceneIndex.h"
#include "cue/CapaFantasma.h"

using platform::Vec3;

namespace {

constexpr float kBallY = -2.3f;
// The cue ball with a ball one unit ahead along its rest direction (+x).
constexpr Vec3 kCueSpot{-11, kBallY, 0};
constexpr Vec3 kTargetSpot{-10, kBallY, 0};

// What a player sees of the aim between two turns of a real match: two people, the referee
// and the HUD, with only the cue ball and one object ball left on the cloth.
class BetweenShotsTest : public HumanControlFixture {
protected:
    void SetUp() override {
        HumanControlFixture::SetUp();
        open(SceneIndex::EightBallRace, 2);
        hub().ActiveGhostLayer();
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (!b->isCueBall() && b->gameObject().name() != "Ball3")
                engine.destroy(b->gameObject());
        engine.frame(kFrame);
        // The cue ball starts in the orientation that it is given back after every shot.
        rest = cueBall().transform().rotation();
        setUpShot();
        turnHandOver = hub().onPlayerTurn.subscribeScoped(this, &BetweenShotsTest::onPlayerTurn);
    }

    // The same shot each turn: the cue ball at rest facing the ball ahead, so that the aim of
    // the next turn has the very impulse of the last one.
    void setUpShot() {
        for (PoolBall* b : {static_cast<PoolBall*>(&cueBall()), ball()}) {
            b->transform().setPosition(b == ball() ? kTargetSpot : kCueSpot);
            b->transform().setRotation(rest);
            b->m_rigidbody->setVelocity(Vec3(0));
            b->m_rigidbody->setAngularVelocity(Vec3(0));
        }
    }
    void onPlayerTurn(int) {
        ++turns;
        setUpShot();
    }

    PoolBall* ball() { return engine.find("Ball3")->getComponent<PoolBall>(); }
    platform::LineRenderer& aimLine() { return *cue().lineRenderer; }
    platform::LineRenderer& previewLine() {
        return *engine.findObjectOfType<CapaFantasma>()->lineRenderer;
    }

    platform::Quat rest{1, 0, 0, 0};
    int turns = 0;
    HubSubscription turnHandOver;
};

TEST_F(BetweenShotsTest, AimAndPreviewLeaveWithTheShotAndComeBackWithTheNextTurnsAim) {
    cue().requestRotate();
    run(2.5f);
    ASSERT_EQ(cue().m_targetBall.get(), ball());
    ASSERT_TRUE(aimLine().isVisible());
    ASSERT_TRUE(previewLine().isVisible());

    cue().PonerFuerzaCue(0.3f);
    cue().requestFire();
    const PoolGameScript& referee = *engine.findObjectOfType<PoolGameScript>();
    int rolling = 0, aimShown = 0, previewShown = 0;
    for (int i = 0; i < int(40 / kFrame) && turns == 0; ++i) {
        engine.frame(kFrame);
        rolling += referee.m_state == PoolGameScript::State::ROLLING;
        aimShown += aimLine().isVisible();
        previewShown += previewLine().isVisible();
    }
    ASSERT_EQ(turns, 1) << "the turn was never handed over";
    EXPECT_GT(rolling, 30);
    EXPECT_EQ(aimShown, 0) << "frames with the aim line up between the shot and the next turn";
    EXPECT_EQ(previewShown, 0) << "frames with the preview line up meanwhile";

    // The next player's turn draws the aim at once, and its preview even though the aim has
    // the direction of the last shot.
    engine.frame(kFrame);
    EXPECT_TRUE(aimLine().isVisible());
    EXPECT_NEAR(platform::distance(aimLine().getPosition(0), kCueSpot), 0, 1e-3f);
    EXPECT_EQ(cue().m_targetBall.get(), ball());
    run(2.5f);
    ASSERT_TRUE(previewLine().isVisible());
    EXPECT_NEAR(platform::distance(previewLine().getPosition(0), kTargetSpot), 0, 1e-3f);
    EXPECT_GT(previewLine().getPosition(1).x, kTargetSpot.x + 0.9f);
}

}  // namespace
