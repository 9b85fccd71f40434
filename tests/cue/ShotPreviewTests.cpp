#include <algorithm>
#include <cmath>

#include "CueFixture.h"

using platform::Vec3;

namespace {

constexpr float kDegrees = 57.2957795f;

class ShotPreviewTest : public CueFixture {
protected:
    // Cue ball at (-11, 0), one object ball one unit ahead along +x, everything else gone.
    void openHeadOn(const char* target = "Ball3", float lateral = 0) {
        openWithCue(5);
        keepOnly({target});
        place(*cue(), Vec3(-11, kBallY, 0));
        place(*ball(target), Vec3(-10, kBallY, lateral));
        engine.frame(kFrame);
    }
};

TEST_F(ShotPreviewTest, RestartsOnlyWhenTheImpulseChanges) {
    openHeadOn();
    hub().ActiveGhostLayer();
    aimAt(Vec3(-10, kBallY, 0));
    ASSERT_EQ(simulations(), 1);

    // Holding the aim, changing the power, or moving the target along the same aim: one cast
    // each, no new simulation.
    for (int i = 0; i < 5; ++i) aim();
    stick()->PonerFuerzaCue(0.3f);
    aim();
    place(*ball("Ball3"), Vec3(-9.5f, kBallY, 0));
    aim();
    EXPECT_EQ(stick()->m_targetBall.get(), ball("Ball3"));
    EXPECT_EQ(simulations(), 1);
    EXPECT_EQ(logCount("ENTRO EN RATACION DEL STICK"), 8);

    aimAt(Vec3(-9.5f, kBallY, 0.05f));
    EXPECT_EQ(simulations(), 2);
}

struct CutCase {
    const char* label;
    // Offset of the object ball across the aim line; 0.25 (two radii) would just miss.
    float lateral;
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.label; }
};

class PreviewDirectionTest : public ShotPreviewTest,
                             public ::testing::WithParamInterface<CutCase> {};

// The struck ball leaves along the line of centres at contact, asin(offset / 2r) off the aim,
// thrown forward by the balls' rub. The ghosts float without spin, so the ghost cue ball meets
// the object ghost as a stun shot at the speed it has left: the rub, mu(slip) of the push but
// never more than stops the slip (a seventh of it), turns the struck ball by atan(rub / push),
// with mu = a + b·e^(-slip / fade) as the table's friction between balls has it.
TEST_P(PreviewDirectionTest, LineShowsWhereTheStruckBallLeaves) {
    const CutCase& c = GetParam();
    openHeadOn("Ball3", c.lateral);
    hub().ActiveGhostLayer();
    aimAt(Vec3(-10, kBallY, 0));
    ASSERT_EQ(stick()->m_targetBall.get(), ball("Ball3"));
    // The ghost cue ball's speed in the last frame before the contact, units/s.
    float arrival = 0;
    bool struck = false;
    for (int i = 0; i < int(2.5f / kFrame); ++i) {
        struck =
            struck || platform::length(preview()->ghostChoque->m_rigidbody->velocity()) > 1e-4f;
        if (!struck) arrival = platform::length(preview()->ghostBlanca->m_rigidbody->velocity());
        engine.frame(kFrame);
    }
    ASSERT_GT(arrival, 0.0f);
    ASSERT_TRUE(previewShown());

    const Vec3 from = previewLine()->getPosition(0), to = previewLine()->getPosition(1);
    EXPECT_NEAR(platform::distance(from, ball("Ball3")->transform().position()), 0, 1e-4f);
    EXPECT_NEAR(platform::distance(from, to), CapaFantasma::kLineLength, 1e-4f);
    EXPECT_NEAR(to.y, from.y, 1e-3f);

    const TableDef def = TableDef::eightBall();
    const float cut = std::asin(c.lateral / (2 * def.ballRadius));
    const float slip = arrival * std::abs(std::sin(cut));
    const float push = (1 + def.ballBallRestitution) / 2 * arrival * std::cos(cut);
    const float mu = def.ballBallFriction +
                     def.ballBallSlowFriction * std::exp(-slip / def.ballBallFrictionFade);
    const float thrown = std::atan(std::min(mu * push, slip / 7) / push);
    const float expected = std::copysign(std::abs(cut) - thrown, cut) * kDegrees;
    const float angle = std::atan2(to.z - from.z, to.x - from.x) * kDegrees;
    EXPECT_NEAR(angle, expected, 0.2f) << "thrown " << thrown * kDegrees << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Cuts, PreviewDirectionTest,
                         ::testing::Values(CutCase{"head_on", 0}, CutCase{"half_ball", 0.125f},
                                           CutCase{"thin_cut_other_side", -0.23f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(ShotPreviewTest, NothingBeforeTheGhostLayerIsSwitchedOn) {
    openHeadOn();
    aimAt(Vec3(-10, kBallY, 0));
    EXPECT_EQ(aimLine().startColor(), PoolCue::softened(PoolCue::kGreen));
    EXPECT_EQ(simulations(), 0);
    run(2.0f);
    EXPECT_FALSE(previewShown());

    hub().ActiveGhostLayer();
    aimAt(Vec3(-10, kBallY, 0));
    EXPECT_EQ(simulations(), 1);
}

TEST_F(ShotPreviewTest, ARealShotClearsTheLineAndStillsTheGhosts) {
    openHeadOn();
    // Soft enough that Ball3 stays on the table for the next aim.
    stick()->PonerFuerzaCue(0.2f);
    hub().ActiveGhostLayer();
    aimAt(Vec3(-10, kBallY, 0));
    run(2.0f);
    ASSERT_TRUE(previewShown());

    stick()->requestFire();
    engine.frame(kFrame);
    EXPECT_FALSE(previewShown());
    EXPECT_FALSE(preview()->objBlanca->activeSelf());
    EXPECT_EQ(preview()->ghostChoque->m_rigidbody->velocity(), Vec3(0));

    ASSERT_GT(runUntilRest(), 0.0f);
    ASSERT_NE(ball("Ball3"), nullptr);
    hub().ballStopped();
    place(*cue(), Vec3(-11, kBallY, 0));
    place(*ball("Ball3"), Vec3(-10.2f, kBallY, 0.5f));
    aimAt(ball("Ball3")->transform().position());
    EXPECT_EQ(simulations(), 2);
    run(3.0f);
    EXPECT_TRUE(previewShown());
}

TEST_F(ShotPreviewTest, GhostsMissingTheObjectBallLeaveTheContactsLine) {
    openHeadOn("Ball3", 0.1f);
    hub().ActiveGhostLayer();
    aimAt(Vec3(-10, kBallY, 0));
    const Vec3 drawn = previewLine()->getPosition(1);
    // The ghost object ball taken away mid-preview: the check quietly finds nothing, and the
    // line drawn from the contact's geometry stays.
    engine.destroy(*preview()->objChoque);
    run(2.0f);
    EXPECT_TRUE(previewShown());
    EXPECT_EQ(previewLine()->getPosition(1), drawn);
    aimAt(Vec3(-10, kBallY, 0.1f));
    EXPECT_EQ(simulations(), 1);
}

}  // namespace
