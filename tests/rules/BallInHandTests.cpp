// The cue ball in hand as a person places it: dragged on the screen, anywhere on the bed under
// the official rules, on the head string under the game's own.

#include "GameSceneFixture.h"
#include "common/SceneIndex.h"
#include "table/Constraint.h"

namespace {

using platform::Vec3;

class BallInHandTest : public GameSceneFixture {
protected:
    // Drags the cue ball on the screen from where it lies towards the table point `to`, and
    // lets the drag run out.
    void dragCueBallTo(Vec3 to) {
        const platform::Camera* camera = engine.mainCamera();
        ASSERT_NE(camera, nullptr);
        const Vec3 from = camera->worldToScreenPoint(cue().transform().position());
        const Vec3 target = camera->worldToScreenPoint(to);
        input.drag(engine.time().frameCount() + 1, {from.x, from.y}, {target.x, target.y}, 30);
        run(1);
    }
    // The match's next player is handed the table after a shot that touched nothing.
    void foulByTouchingNothing() {
        fireInPlace();
        ASSERT_TRUE(finishShot());
        run(0.2f);
    }
};

struct PlacementCase {
    const char* label;
    int scene;
    Vec3 to;
};

class BallInHandAnywhereTest : public BallInHandTest,
                               public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(BallInHandAnywhereTest, OfficialRulesLetThePersonPlaceTheCueBallAnywhereAfterAFoul) {
    const PlacementCase& c = GetParam();
    runState().officialRules = true;
    open(c.scene);
    foulByTouchingNothing();
    ASSERT_EQ(referee().m_playerTurn, 1);
    ASSERT_TRUE(cue().m_constraint->anywhere);
    dragCueBallTo(c.to);
    const Vec3 at = cue().transform().position();
    EXPECT_NEAR(at.x, c.to.x, 0.05f);
    EXPECT_NEAR(at.z, c.to.z, 0.05f);
    EXPECT_NEAR(at.y, -2.3f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BallInHandAnywhereTest,
    ::testing::Values(PlacementCase{"EightBallFootHalf", SceneIndex::EightBallClassic,
                                    Vec3(-4.0f, -2.3f, 1.5f)},
                      PlacementCase{"NineBallNearTheSideCushion", SceneIndex::NineBall,
                                    Vec3(-8.0f, -2.3f, -2.4f)},
                      PlacementCase{"RaceBesideTheHeadString", SceneIndex::EightBallRace,
                                    Vec3(-12.0f, -2.3f, 0.5f)}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// Dragged towards a point off the bed it stops at the bed's edge; dragged onto a ball it stays
// short of it.
TEST_F(BallInHandTest, TheCueBallStaysOnTheBedAndOffTheOtherBalls) {
    runState().officialRules = true;
    open(SceneIndex::EightBallClassic);
    foulByTouchingNothing();
    dragCueBallTo(Vec3(5.0f, -2.3f, 0.0f));
    EXPECT_LE(cue().transform().position().x, cue().m_constraint->limitXmax + 1e-3f);
    const Vec3 other = ball("Ball3")->transform().position();
    dragCueBallTo(other);
    EXPECT_GE(platform::distance(cue().transform().position(), other), 2 * cue().getRadius());
}

// The player who just fouled has no ball in hand in the pause before the table is handed on,
// even after a visit that began with it.
TEST_F(BallInHandTest, NoBallInHandBetweenTheFoulAndTheHandOver) {
    runState().officialRules = true;
    open(SceneIndex::NineBall);
    foulByTouchingNothing();
    const std::size_t handOvers = hub.turns.size();
    fireInPlace();
    for (int i = 0; i < 300 && referee().m_state != PoolGameScript::State::DONE_ROLLING; ++i)
        engine.frame(kFrame);
    ASSERT_EQ(referee().m_state, PoolGameScript::State::DONE_ROLLING);
    const Vec3 before = cue().transform().position();
    dragCueBallTo(Vec3(-4.0f, -2.3f, 1.5f));
    ASSERT_EQ(hub.turns.size(), handOvers) << "the drag outlasted the pause";
    EXPECT_LT(platform::distance(cue().transform().position(), before), 1e-3f);
}

// Under the game's own rules a foul that leaves the cue ball up gives no ball in hand.
TEST_F(BallInHandTest, GameOwnRulesKeepTheHeadString) {
    open(SceneIndex::EightBallClassic);
    foulByTouchingNothing();
    const Vec3 before = cue().transform().position();
    dragCueBallTo(Vec3(-4.0f, -2.3f, 1.5f));
    EXPECT_NEAR(cue().transform().position().x, before.x, 1e-3f);
    EXPECT_FALSE(cue().m_constraint->anywhere);
}

}  // namespace
