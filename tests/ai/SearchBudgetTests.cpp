/*
 * Runs the simulated search (level 1) and then the geometric one (level 2) on the same table,
 * racked or scattered, and checks the work counted while each runs. The fixture steps the engine
 * until a shot comes back, keeping the largest count of each kind of work in one frame and the sum
 * of the trial steps. The maxima are held to a limit for each level, and lower bounds show that
 * the search really worked.
 */
#include <random>

#include "SearchFixture.h"
#include "common/SceneIndex.h"

using platform::Vec3;

namespace {

struct TableCase {
    const char* label;
    int scene;
    TableDef (*def)();
    // 0 keeps the rack; otherwise the balls are scattered from this seed.
    unsigned seed;
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.label; }
};

class SearchBudgetTest : public SearchFixture, public ::testing::WithParamInterface<TableCase> {
protected:
    void scatter(unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(-13.1f, -2.1f), z(-2.7f, 2.8f);
        std::vector<Vec3> taken;
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
            Vec3 p;
            bool free = false;
            // Draws again until the spot is more than 0.3 from every ball already placed: one 0.25
            // away is rejected. Tries are not capped, so the 11 by 5.5 area must have room for
            // every ball.
            while (!free) {
                p = onCloth(x(random), z(random));
                free = true;
                for (const Vec3& q : taken) free = free && platform::distance(p, q) > 0.3f;
            }
            taken.push_back(p);
            place(*b, p);
        }
        engine.frame(kFrame);
    }
};

// Every frame of either search does at most one trial step, two rail rays and three ball casts,
// over every ball of a full table.
TEST_P(SearchBudgetTest, NoFrameDoesMoreThanItsShare) {
    const TableCase& c = GetParam();
    openSearch(c.scene, c.def());
    if (c.seed) scatter(c.seed);
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        // runSearch stops once a player holds a shot, so level 1's shot, if kept, would end level
        // 2's run after one frame.
        player()->shots.clear();
        player()->bolasUtiles.clear();
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (!b->isCueBall()) player()->bolasUtiles.emplace_back(b);
        startLevel(level);
        ASSERT_TRUE(runSearch());
        EXPECT_LE(most.trialSteps, 1);
        EXPECT_LE(most.railRays, level == 1 ? 1 : 2);
        EXPECT_LE(most.ballCasts, level == 1 ? 0 : 3);
        if (level == 1) {
            // This is the sum over the run, not a frame's maximum, so the search must have spread
            // its steps over at least two frames.
            EXPECT_GE(trialSteps, 2);
        } else {
            EXPECT_EQ(most.railRays, 2) << "no fan was cast";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SearchBudgetTest,
    ::testing::Values(
        TableCase{"eight_ball_rack", SceneIndex::EightBallClassic, &TableDef::eightBall, 0},
        TableCase{"nine_ball_rack", SceneIndex::NineBall, &TableDef::nineBall, 0},
        TableCase{"snooker_rack", SceneIndex::Snooker, &TableDef::snooker, 0},
        TableCase{"eight_ball_spread_1", SceneIndex::EightBallClassic, &TableDef::eightBall, 1},
        TableCase{"eight_ball_spread_2", SceneIndex::EightBallClassic, &TableDef::eightBall, 2},
        TableCase{"snooker_spread", SceneIndex::Snooker, &TableDef::snooker, 3}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace
