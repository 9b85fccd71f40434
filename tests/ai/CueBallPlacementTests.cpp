// Where the computer puts the cue ball in hand: the rating of a spot by the pot it leaves, the
// choice among the spots a few at a time, and the computer placing it in a real match.

#include <gtest/gtest.h>

#include <cmath>

#include "ComputerFixture.h"
#include "ai/CueBallPlacement.h"
#include "common/SceneIndex.h"
#include "table/Constraint.h"

namespace {

using platform::Vec3;

// One ball to play at the origin and one pocket straight along +x.
CueBallPlacement::Table oneBallTable(const std::vector<Vec3>& others = {}) {
    CueBallPlacement::Table table;
    table.targets = {Vec3(0, -2.3f, 0)};
    table.balls = table.targets;
    for (const Vec3& o : others) table.balls.push_back(o);
    table.pockets = {Vec3(5, -2.3f, 0)};
    table.xMin = -10;
    table.xMax = 10;
    table.zMin = -3;
    table.zMax = 3;
    return table;
}

struct RateCase {
    const char* label;
    Vec3 cue;
    std::vector<Vec3> others;
    bool pot;
};

class CueBallPlacementRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(CueBallPlacementRate, OnlyAClearPotInRangeRates) {
    const RateCase& c = GetParam();
    const float rating = CueBallPlacement::rate(oneBallTable(c.others), c.cue);
    if (c.pot)
        EXPECT_GT(rating, 0);
    else
        EXPECT_EQ(rating, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CueBallPlacementRate,
    ::testing::Values(
        RateCase{"StraightBehind", Vec3(-2, -2.3f, 0), {}, true},
        RateCase{"ModestCut", Vec3(-2, -2.3f, 1.2f), {}, true},
        RateCase{"SquareCutIsNoPot", Vec3(-0.25f, -2.3f, -2), {}, false},
        RateCase{"FromBeyondTheBallIsNoPot", Vec3(2, -2.3f, 0.5f), {}, false},
        RateCase{"BallOnTheCueBallsLine", Vec3(-2, -2.3f, 0), {Vec3(-1, -2.3f, 0.1f)}, false},
        RateCase{
            "BallOnTheLineToThePocket", Vec3(-2, -2.3f, 0), {Vec3(2.5f, -2.3f, -0.1f)}, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A modest cut beats a wide one and a straight-in pot, which a rolling cue ball follows into
// the pocket; and a short one beats a long one at the same cut.
TEST(CueBallPlacement, ModestCutsAndShortLinesRateHigher) {
    const CueBallPlacement::Table table = oneBallTable();
    // At `degrees` of cut, `distance` back from the point of contact (-0.25, 0).
    const auto at = [](float degrees, float distance) {
        const float a = glm::radians(degrees);
        return Vec3(-0.25f - distance * std::cos(a), -2.3f, distance * std::sin(a));
    };
    const float modest = CueBallPlacement::rate(table, at(15, 1.5f));
    EXPECT_GT(modest, CueBallPlacement::rate(table, at(50, 1.5f)));
    EXPECT_GT(modest, CueBallPlacement::rate(table, at(0, 1.5f)));
    EXPECT_GT(modest, CueBallPlacement::rate(table, at(15, 5)));
}

// The spots are rated a few a frame, and the choice is a free spot no other spot beats.
TEST(CueBallPlacement, ChoosesTheBestFreeSpotOverSeveralFrames) {
    const CueBallPlacement::Table table =
        oneBallTable({Vec3(-1, -2.3f, 0), Vec3(-3, -2.3f, 1.5f), Vec3(3, -2.3f, -1)});
    CueBallPlacement placement(table);
    int frames = 1;
    while (!placement.step()) ++frames;
    EXPECT_GE(frames, int(placement.spots().size()) / CueBallPlacement::kSpotsPerFrame);
    ASSERT_TRUE(placement.best().has_value());
    const Vec3 best = *placement.best();
    EXPECT_TRUE(CueBallPlacement::isFree(table, best));
    const float rating = CueBallPlacement::rate(table, best);
    EXPECT_GT(rating, 0);
    for (const Vec3& spot : placement.spots()) {
        if (!CueBallPlacement::isFree(table, spot)) continue;
        EXPECT_LE(CueBallPlacement::rate(table, spot), rating);
    }
}

// On a layout it was placed on before, the computer chooses away from the spots it tried, so
// that a shot that changed nothing is not played again.
TEST(CueBallPlacement, TriedSpotsAreNotChosenAgain) {
    CueBallPlacement::Table table = oneBallTable({Vec3(-3, -2.3f, 1.5f)});
    const auto choose = [](const CueBallPlacement::Table& t) {
        CueBallPlacement placement(t);
        while (!placement.step()) {
        }
        return placement.best();
    };
    const std::optional<Vec3> first = choose(table);
    ASSERT_TRUE(first.has_value());
    table.tried.push_back(*first);
    const std::optional<Vec3> second = choose(table);
    ASSERT_TRUE(second.has_value());
    EXPECT_GE(platform::distance(*first, *second), 4 * table.ballRadius);
    EXPECT_GT(CueBallPlacement::rate(table, *second), 0);
}

TEST(CueBallPlacement, SameLayoutMeansEveryBallWhereItWas) {
    const CueBallPlacement::Table a = oneBallTable({Vec3(-3, -2.3f, 1.5f)});
    EXPECT_TRUE(CueBallPlacement::sameLayout(a, a));
    EXPECT_FALSE(CueBallPlacement::sameLayout(a, oneBallTable({Vec3(-3, -2.3f, 1.6f)})));
    EXPECT_FALSE(CueBallPlacement::sameLayout(a, oneBallTable()));
}

TEST(CueBallPlacement, NoFreeSpotLeavesTheCueBallWhereItIs) {
    CueBallPlacement::Table table = oneBallTable();
    table.xMin = table.xMax = 0;
    table.zMin = table.zMax = 0;
    CueBallPlacement placement(table);
    while (!placement.step()) {
    }
    EXPECT_FALSE(placement.best().has_value());
}

class ComputerBallInHand : public ComputerFixture, public ::testing::WithParamInterface<int> {};

// A person's foul hands the computer the cue ball in hand on a table where its spot on the
// head string leaves no pot: it moves the cue ball to a free spot that leaves one, and shoots.
TEST_P(ComputerBallInHand, ComputerPlacesTheCueBallWhereAPotIsLeft) {
    RunState::of(engine).officialRules = true;
    open(SceneIndex::NineBall, 1, 1, GetParam());
    keepOnly({"Ball1", "Ball2"});
    place(*ball("Ball1"), -5, 0);
    place(*ball("Ball2"), -8, 0);
    place(cueBall(), -11, 0);
    run(0.1f);
    AIPlayer* ai = computer(1);
    ASSERT_NE(ai, nullptr);
    const CueBallPlacement::Table before = ai->placementTable();
    ASSERT_EQ(CueBallPlacement::rate(before, cueBall().transform().position()), 0);

    cueBall().fireBall(Vec3(0));
    ASSERT_TRUE(runUntilShot(1, 30));
    const Vec3 from = shots.back().from;
    EXPECT_NE(shots.back().firer.find("AI"), std::string::npos) << shots.back().firer;
    EXPECT_GT(platform::distance(from, Vec3(-11, -2.3f, 0)), 0.5f);
    EXPECT_TRUE(CueBallPlacement::isFree(before, from));
    EXPECT_GT(CueBallPlacement::rate(before, from), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ComputerBallInHand, ::testing::Values(0, 2));

}  // namespace
