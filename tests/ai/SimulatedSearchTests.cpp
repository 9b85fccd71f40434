#include <cmath>

#include "SearchFixture.h"
#include "cue/PoolGhostBall.h"
#include "scenes/TableDef.h"

using platform::Vec3;

namespace {

class SimulatedSearchTest : public SearchFixture {
protected:
    // A wall on the rails' layer that the ghosts cannot pass.
    void block(Vec3 center, Vec3 size) {
        platform::GameObject& o = engine.createObject("Block");
        o.transform().setPosition(center);
        o.addComponent<platform::BoxCollider>().setSize(size);
        engine.frame(kFrame);
    }
};

// The foot corner pocket at +z, which the search knows as pocket marker 5.
constexpr int kFootCorner = 5;

struct PotCase {
    const char* label;
    Vec3 cueAt;
    // The potting ball lies this far before the foot corner pocket at +z, on the line from the
    // cue ball into it.
    float fromPocket;
    friend void PrintTo(const PotCase& c, std::ostream* os) { *os << c.label; }
};

class SimulatedPotTest : public SimulatedSearchTest,
                         public ::testing::WithParamInterface<PotCase> {};

// The first trial whose projected path enters a pocket ends the search: the later candidate is
// never tried, and the shot's power is the table's for the two distances.
TEST_P(SimulatedPotTest, APottingTrialEndsTheSearchAtOnce) {
    const PotCase& c = GetParam();
    openSearch();
    const Vec3 corner = pocket(kFootCorner);
    const Vec3 potAt = corner + platform::normalizeOrZero(c.cueAt - corner) * c.fromPocket;
    layOut(c.cueAt, {{"Ball3", potAt}, {"Ball5", onCloth(-10, -2)}});
    candidates({"Ball3", "Ball5"});
    startLevel(1);
    ASSERT_TRUE(runSearch());
    const ShotRecorder::Shot& shot = onlyShot();
    EXPECT_FALSE(shot.atPoint);
    EXPECT_EQ(shot.index, 0);
    EXPECT_EQ(simulated().chosenPocket(), kFootCorner);
    EXPECT_EQ(shot.power, float(expectedPower("Ball3", kFootCorner)));
    // Ball5 was never struck.
    EXPECT_EQ(simulated().nextCandidate(), 1);
    EXPECT_EQ(shot.timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, SimulatedPotTest,
    ::testing::Values(PotCase{"middle_of_the_table", onCloth(-8.1f, 0), 3.4f},
                      // The struck ghost leaves at over a hundred units a second and reaches the
                      // pocket within the frame: its direction is read as it leaves.
                      PotCase{"far_cue_ball_ball_by_the_pocket", onCloth(-12.8f, -1.72f), 0.67f}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(SimulatedSearchTest, APotAfterAMissIsStillTaken) {
    openSearch();
    layOut(onCloth(-8.1f, 0), {{"Ball3", onCloth(-5, 1.5f)}, {"Ball5", onCloth(-10, -2)}});
    candidates({"Ball5", "Ball3"});
    startLevel(1);
    ASSERT_TRUE(runSearch());
    EXPECT_EQ(onlyShot().index, 1);
}

struct OrderCase {
    const char* label;
    std::vector<const char*> order;
    int chosen;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }
};

class SimulatedMissTest : public SimulatedSearchTest,
                          public ::testing::WithParamInterface<OrderCase> {};

// Without a pot, full or cut, the candidate whose full path meets the rails nearest a pocket is
// shot full, whatever the order: from near the foot rail Ball3 runs on the cue ball's line into
// the foot cushion a couple of units short of the corner pocket at +z, Ball5 into the middle of
// the rail, and neither can be cut into a pocket within the cuts tried.
TEST_P(SimulatedMissTest, TheRailPointNearestAPocketWins) {
    const OrderCase& c = GetParam();
    openSearch();
    layOut(onCloth(-4, 0), {{"Ball3", onCloth(-3, 0.3f)}, {"Ball5", onCloth(-3, 0)}});
    ShotRecorder* p = player();
    for (const char* n : c.order) p->bolasUtiles.emplace_back(ball(n));
    startLevel(1);
    ASSERT_TRUE(runSearch());
    const ShotRecorder::Shot& shot = onlyShot();
    EXPECT_FALSE(shot.atPoint);
    EXPECT_EQ(shot.index, c.chosen);
    EXPECT_TRUE(simulated().cutting());
    EXPECT_EQ(simulated().chosenPocket(), kFootCorner);
    const Vec3 from = ball("Ball3")->transform().position();
    const Vec3 along = platform::normalizeOrZero(from - cue()->transform().position());
    const Vec3 railPoint = from + along * ((TableDef::eightBall().clothMaxX - from.x) / along.x);
    EXPECT_NEAR(simulated().bestRailDistance(), platform::distance(railPoint, pocket(kFootCorner)),
                0.02f);
    EXPECT_EQ(shot.power, float(expectedPower("Ball3", kFootCorner)));
}

INSTANTIATE_TEST_SUITE_P(Orders, SimulatedMissTest,
                         ::testing::Values(OrderCase{"near_first", {"Ball3", "Ball5"}, 0},
                                           OrderCase{"near_last", {"Ball5", "Ball3"}, 1}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A ball struck full runs half a unit short of the foot corner pocket; cut from its ghost-ball
// point for that pocket it runs in, and that cut is played, towards the point.
TEST_F(SimulatedSearchTest, ABallThatMissesFullIsCutIntoThePocket) {
    openSearch();
    layOut(onCloth(-10, 0), {{"Ball3", onCloth(-7.57f, 0.75f)}});
    candidates({"Ball3"});
    startLevel(1);
    ASSERT_TRUE(runSearch());
    const ShotRecorder::Shot& shot = onlyShot();
    ASSERT_TRUE(shot.atPoint);
    const Vec3 ghost = TableProbe::ghostBallPoint(ball("Ball3")->transform().position(), pocket(5));
    EXPECT_NEAR(platform::distance(shot.point, ghost), 0, 1e-4f);
    EXPECT_EQ(simulated().chosenPocket(), 5);
    EXPECT_EQ(shot.power, float(expectedPower("Ball3", 5)));
}

// The same ball with blocks before the mouths of both foot corners: nothing pots, and a cut,
// stopped by a block nearer its pocket than the full trial's rail point, is the shot played.
TEST_F(SimulatedSearchTest, WithoutAPotTheCutThatRanNearestAPocketIsPlayed) {
    openSearch();
    layOut(onCloth(-10, 0), {{"Ball3", onCloth(-7.57f, 0.75f)}});
    block(onCloth(-2.1f, 2.8f), Vec3(0.2f, 0.5f, 0.2f));
    block(onCloth(-2.1f, -2.7f), Vec3(0.2f, 0.5f, 0.2f));
    candidates({"Ball3"});
    startLevel(1);
    ASSERT_TRUE(runSearch());
    const ShotRecorder::Shot& shot = onlyShot();
    ASSERT_TRUE(shot.atPoint);
    EXPECT_TRUE(simulated().cutting());
    // The full trial ran half a unit short of the corner.
    EXPECT_LT(simulated().bestRailDistance(), 0.45f);
    const Vec3 ghost = TableProbe::ghostBallPoint(ball("Ball3")->transform().position(),
                                                  pocket(simulated().chosenPocket()));
    EXPECT_NEAR(platform::distance(shot.point, ghost), 0, 1e-4f);
}

// A trial whose ghosts have not both reported contact after 1.0 s of scaled time (a quarter of
// a second at the search's speed) is given up, and the next one starts at the next frame; with
// nothing recorded the first candidate is shot, at the power for pocket marker 0.
TEST_F(SimulatedSearchTest, ATrialWithoutContactIsGivenUpAfterOneSecond) {
    openSearch();
    layOut(onCloth(-10, 0), {{"Ball3", onCloth(-8, 0)}, {"Ball5", onCloth(-8, 1)}});
    block(onCloth(-9, 0.5f), Vec3(0.1f, 0.5f, 3));
    candidates({"Ball3", "Ball5"});
    startLevel(1);
    engine.frame(kFrame);
    ASSERT_TRUE(simulated().trialUnderWay());
    float waited = 0;
    while (simulated().nextCandidate() == 0) {
        waited = simulated().trialSeconds();
        engine.frame(kFrame);
        ASSERT_LT(simulated().trialSeconds(), 2.0f) << "the trial was never given up";
    }
    EXPECT_LT(waited, SimulatedSearch::kTrialSeconds);
    EXPECT_GE(simulated().trialSeconds(), SimulatedSearch::kTrialSeconds);
    EXPECT_FALSE(simulated().trialUnderWay());
    engine.frame(kFrame);
    EXPECT_TRUE(simulated().trialUnderWay()) << "the next trial starts at the next frame";

    ASSERT_TRUE(runSearch());
    const ShotRecorder::Shot& shot = onlyShot();
    EXPECT_EQ(shot.index, 0);
    EXPECT_EQ(simulated().bestRailDistance(), -1.0f);
    EXPECT_EQ(shot.power, float(expectedPower("Ball3", 0)));
}

// Both ghosts report the touch but the struck one never moves: the trial is given up like one
// without contact instead of being waited for without end.
TEST_F(SimulatedSearchTest, AStruckGhostThatNeverMovesIsNotWaitedForEndlessly) {
    openSearch();
    layOut(onCloth(-10, 0), {{"Ball3", onCloth(-8, 0)}});
    candidates({"Ball3"});
    search()->probe().objectGhost()->m_rigidbody->setKinematic(true);
    startLevel(1);
    // Its full trial and its two cuts into the foot corners are each given up after a second.
    bool touched = false;
    for (int i = 0; i < 60 && player()->shots.empty(); ++i) {
        engine.frame(kFrame);
        touched = touched || search()->probe().objectGhost()->bolaGolpeada;
    }
    EXPECT_TRUE(touched);
    ASSERT_EQ(player()->shots.size(), 1u);
    EXPECT_EQ(simulated().struckDirection(), Vec3(0));
}

}  // namespace
