// Whole computer-versus-computer matches of every game, played by the match runner: each ends
// with a winner and no turn ever waits for a shot that does not come.

#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/MatchRunner.h"
#include "common/SceneIndex.h"

namespace {

// Plays one headless match from the given seed. The runner's normal output goes into a string that
// is dropped, while its error stream must stay empty. That check does not abort, so the caller
// still gets the result to examine.
MatchRunner::Result playMatch(int scene, std::array<int, 2> levels, std::uint64_t seed) {
    CommandLine options;
    options.headless = true;
    options.scene = scene;
    options.matches = 1;
    options.levels = levels;
    std::ostringstream out, err;
    MatchRunner::Result result = MatchRunner(options, out, err).play(seed);
    EXPECT_EQ(err.str(), "") << "scene " << scene;
    return result;
}

}  // namespace

TEST(ComputerMatches, EveryGameAtTheEasyLevelEndsWithAWinner) {
    for (int scene : SceneIndex::Matches) {
        SCOPED_TRACE(scene);
        const MatchRunner::Result r = playMatch(scene, {0, 0}, 7);
        EXPECT_EQ(r.stalled, "");
        EXPECT_TRUE(r.winner == 0 || r.winner == 1) << r.winner;
        EXPECT_GT(r.shots, 0);
        // A shot may count once at most, as a legal pot or as a foul: 5 pots and 3 fouls need at
        // least 8 shots.
        EXPECT_LE(r.legalPots + r.fouls, r.shots);
    }
}

TEST(ComputerMatches, AMatchOfTheSearchLevelsEndsWithAWinner) {
    // Unequal levels put the geometric search (2) and the simulated one (1) into the same match.
    const MatchRunner::Result r = playMatch(SceneIndex::EightBallClassic, {2, 1}, 3);
    EXPECT_EQ(r.stalled, "");
    EXPECT_TRUE(r.winner == 0 || r.winner == 1) << r.winner;
}

TEST(ComputerMatches, TheSameSeedPlaysTheSameMatchAndAnotherSeedAnother) {
    const MatchRunner::Result a = playMatch(SceneIndex::NineBall, {0, 0}, 11);
    const MatchRunner::Result b = playMatch(SceneIndex::NineBall, {0, 0}, 11);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_EQ(a.winner, b.winner);
    EXPECT_EQ(a.legalPots, b.legalPots);
    EXPECT_DOUBLE_EQ(a.simSeconds, b.simSeconds);
    bool differs = false;
    // Tries seeds 12 to 15 and stops at the first whose match lasts a different time from seed
    // 11's, so one chance tie does not fail the test.
    for (std::uint64_t seed = 12; seed < 16 && !differs; ++seed)
        differs = playMatch(SceneIndex::NineBall, {0, 0}, seed).simSeconds != a.simSeconds;
    EXPECT_TRUE(differs);
}

// Two nine-ball matches of the strongest level once stalled: the cue ball back on its spot, both
// computers played the same cut too thin to touch the 1, turn after turn.
TEST(ComputerMatches, NineBallMatchesThatOnceRepeatedOneMissEndWithAWinner) {
    for (std::uint64_t seed : {1004u, 4242u}) {
        SCOPED_TRACE(seed);
        const MatchRunner::Result r = playMatch(SceneIndex::NineBall, {2, 2}, seed);
        EXPECT_EQ(r.stalled, "");
        EXPECT_TRUE(r.winner == 0 || r.winner == 1) << r.winner;
    }
}
