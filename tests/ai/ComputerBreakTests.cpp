// The pro level's break in the pool games: from the runner's shaken racks it meets the apex ball
// first, the cue ball stays on the table, and the break is a break once.

#include <gtest/gtest.h>

#include <algorithm>

#include "SeededTable.h"
#include "ai/AIPlayer.h"
#include "common/SceneIndex.h"

namespace {

TEST(ComputerBreak, TheProLevelBreaksWithoutPocketingTheCueBall) {
    for (int scene :
         {SceneIndex::EightBallRace, SceneIndex::EightBallClassic, SceneIndex::NineBall})
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << "scene " << scene << " seed " << seed);
            SeededTable table(scene, {2, 2}, seed);
            AIPlayer* breaker = nullptr;
            for (AIPlayer* p : table.engine.findObjectsOfType<AIPlayer>())
                if (p->m_myTurn) breaker = p;
            ASSERT_NE(breaker, nullptr);
            EXPECT_TRUE(breaker->breakToPlay());
            ASSERT_TRUE(table.runUntilJudged(1));
            const ShotVerdict& v = table.shots.at(0).verdict;
            EXPECT_EQ(v.firstBall, "Ball1");
            EXPECT_EQ(std::count(v.pocketed.begin(), v.pocketed.end(), "WhiteBall"), 0);
            EXPECT_FALSE(breaker->breakToPlay());
        }
}

}  // namespace
