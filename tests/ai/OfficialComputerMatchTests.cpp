// Whole computer-versus-computer matches of the pool games under the official rules, played by
// the match runner: with ball in hand after every foul, each ends with a winner and no turn
// waits for a shot that does not come.

#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/MatchRunner.h"
#include "common/SceneIndex.h"

namespace {

struct OfficialMatchCase {
    const char* label;
    int scene;
    std::array<int, 2> levels;
    std::uint64_t seed;
};

class OfficialComputerMatches : public ::testing::TestWithParam<OfficialMatchCase> {};

TEST_P(OfficialComputerMatches, EndWithAWinnerAndNeverStall) {
    const OfficialMatchCase& c = GetParam();
    CommandLine options;
    options.headless = true;
    options.scene = c.scene;
    options.matches = 1;
    options.levels = c.levels;
    options.officialRules = true;
    std::ostringstream out, err;
    const MatchRunner::Result r = MatchRunner(options, out, err).play(c.seed);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(r.stalled, "");
    EXPECT_TRUE(r.winner == 0 || r.winner == 1) << r.winner;
    EXPECT_GT(r.shots, 0);
    EXPECT_LE(r.legalPots + r.fouls, r.shots);
}

INSTANTIATE_TEST_SUITE_P(
    Games, OfficialComputerMatches,
    ::testing::Values(OfficialMatchCase{"Race", SceneIndex::EightBallRace, {0, 2}, 5},
                      OfficialMatchCase{"EightBall", SceneIndex::EightBallClassic, {2, 1}, 7},
                      OfficialMatchCase{"NineBall", SceneIndex::NineBall, {1, 0}, 9}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace
