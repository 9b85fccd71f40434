// The computer under official snooker: it aims at the balls on only (which makes the ball its
// cue is laid on its nomination), and plays whole frames to their end.

#include <gtest/gtest.h>

#include <sstream>

#include "ComputerFixture.h"
#include "ai/AIPlayerSnooker.h"
#include "app/CommandLine.h"
#include "app/MatchRunner.h"
#include "common/SceneIndex.h"
#include "rules/OfficialSnooker.h"

namespace {

using Colour = PoolBall::BallSnookerType;

struct AimCase {
    const char* label;
    bool official;
    // The players' flags as the referee leaves them: a colour is on, the reds are gone.
    bool bonus, redsGone;
    // Colours already down for good.
    std::vector<Colour> down;
    // The balls it may aim at, of a red and each colour.
    bool red;
    std::vector<Colour> colours;
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.label; }
};

class SnookerAim : public ComputerFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(SnookerAim, TheComputerAimsAtTheBallsOnOnly) {
    const AimCase& c = GetParam();
    RunState::of(engine).officialRules = c.official;
    open(SceneIndex::Snooker, 0, 2);
    auto* computer = dynamic_cast<AIPlayerSnooker*>(this->computer(0));
    ASSERT_NE(computer, nullptr);
    computer->bonusBall = c.bonus;
    computer->libertadSnooker = c.redsGone;
    std::vector<PoolBall*> colours(7, nullptr);
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (!b->isCueBall() && b->ballSnookerType != Colour::RED)
            colours[std::size_t(b->ballSnookerType)] = b;
    for (Colour d : c.down) colours[std::size_t(d)]->pocketed = true;

    EXPECT_EQ(computer->canUseBall(ball("Ball1")), c.red);
    for (int k = 1; k <= 6; ++k) {
        const bool expected =
            std::find(c.colours.begin(), c.colours.end(), Colour(k)) != c.colours.end();
        EXPECT_EQ(computer->canUseBall(colours[std::size_t(k)]), expected) << "colour " << k;
    }
}

const std::vector<Colour> kAll{Colour::YELLOW, Colour::GREEN,  Colour::BROWN,
                               Colour::BLUE,   Colour::PURPLE, Colour::BLACK};

INSTANTIATE_TEST_SUITE_P(
    Cases, SnookerAim,
    ::testing::Values(
        AimCase{"OfficialReds", true, false, false, {}, true, {}},
        AimCase{"OfficialAColourAfterARed", true, true, false, {}, false, kAll},
        AimCase{"OfficialTheColourAfterTheLastRed", true, true, true, {}, false, kAll},
        AimCase{"OfficialTheClearanceStartsWithTheYellow",
                true,
                false,
                true,
                {},
                false,
                {Colour::YELLOW}},
        AimCase{"OfficialTheClearanceGoesOnInOrder",
                true,
                false,
                true,
                {Colour::YELLOW, Colour::GREEN},
                false,
                {Colour::BROWN}},
        // The game's own rules: reds always, the colours with the bonus or once reds are gone.
        AimCase{"OwnReds", false, false, false, {}, true, {}},
        AimCase{"OwnAfterARed", false, true, false, {}, true, kAll},
        AimCase{"OwnFreePlay", false, false, true, {}, true, kAll}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// A person clears the reds and misses the colour after the last; the computer, at the table for
// the clearance, lays its cue on the yellow, which the referee takes as its nomination.
class OfficialClearance : public ComputerFixture {};

TEST_F(OfficialClearance, TheComputerNominatesTheYellow) {
    RunState::of(engine).officialRules = true;
    open(SceneIndex::Snooker, 1, 1);
    auto* rules = engine.findObjectOfType<OfficialSnooker>();
    ASSERT_NE(rules, nullptr);
    PoolBall* yellow = nullptr;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (b->ballSnookerType == Colour::YELLOW) yellow = b;
    ASSERT_NE(yellow, nullptr);
    // The person's two shots, reported as the balls and the pockets do.
    auto reported = [&](PoolBall& first, const std::vector<PoolBall*>& pots) {
        const std::size_t before = shots.size();
        cueBall().fireBall(platform::Vec3(0));
        cueBall().m_hitBall = true;
        hub().whiteBallHitBall(false, &first);
        for (PoolBall* b : pots) {
            hub().ballEnterPocket("pocket1", b);
            b->enterPocket();
        }
        ASSERT_EQ(shots.size(), before + 1);
        run(3.0f);
    };
    std::vector<PoolBall*> reds;
    for (int n = 1; n <= 15; ++n) reds.push_back(ball("Ball" + std::to_string(n)));
    reported(*reds.front(), reds);
    reported(*yellow, {});
    ASSERT_EQ(rules->on(), OfficialSnooker::On::Clearance);
    ASSERT_EQ(rules->m_playerTurn, 1);

    ASSERT_TRUE(runUntilShot(shots.size()));
    EXPECT_EQ(shots.back().firer.find("AI"), 0u) << shots.back().firer;
    EXPECT_EQ(cueBall().m_targetBall.get(), yellow);
}

TEST(OfficialSnookerMatches, TheComputersPlayWholeFramesToTheirEndAtEveryLevel) {
    for (const std::array<int, 2> levels :
         {std::array<int, 2>{0, 0}, std::array<int, 2>{1, 1}, std::array<int, 2>{2, 1}}) {
        SCOPED_TRACE(std::to_string(levels[0]) + "," + std::to_string(levels[1]));
        CommandLine options;
        options.headless = true;
        options.scene = SceneIndex::Snooker;
        options.matches = 1;
        options.levels = levels;
        options.officialRules = true;
        std::ostringstream out, err;
        const MatchRunner::Result r = MatchRunner(options, out, err).play(500);
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(r.stalled, "");
        EXPECT_TRUE(r.winner == 0 || r.winner == 1) << r.winner;
    }
}

// A colour that hung in the jaws and dropped after its shot was judged used to vanish for good,
// and with it the ball on: both computers then fouled on the next colour for ever.
TEST(OfficialSnookerMatches, AColourThatDropsAfterItsShotWasJudgedComesBack) {
    CommandLine options;
    options.headless = true;
    options.scene = SceneIndex::Snooker;
    options.matches = 1;
    options.levels = std::array<int, 2>{0, 2};
    options.officialRules = true;
    std::ostringstream out, err;
    const MatchRunner::Result r = MatchRunner(options, out, err).play(62);
    EXPECT_EQ(r.stalled, "");
    EXPECT_TRUE(r.winner == 0 || r.winner == 1) << r.winner;
}

}  // namespace
