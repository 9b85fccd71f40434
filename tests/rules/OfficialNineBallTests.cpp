/*
 * Plays shots on the nine-ball table and checks how the official referee judges them: foul,
 * winner, next player, ball in hand and the return of the 9. Each table row starts from a fresh
 * scene with seat 0 shooting, runs one shot through touchWhileDropping, then reads the referee and
 * match state. The other tests check the foot spot and the foul count, which builds up over
 * several shots of one match.
 */
#include "OfficialRulesFixture.h"
#include "common/SceneIndex.h"
#include "rules/OfficialNineBall.h"

namespace {

class OfficialNineBallTest : public OfficialRulesFixture {
protected:
    void SetUp() override {
        OfficialRulesFixture::SetUp();
        // The official rules are switched on in here before the scene opens, and the base SetUp
        // must have run by then.
        openOfficial(SceneIndex::NineBall);
    }
    OfficialNineBall& rules() { return referee<OfficialNineBall>(); }
};

struct NineCase {
    const char* label;
    bool onTheBreak;
    const char* first;
    std::vector<std::string> dropped;
    bool scratch;
    bool foul;
    int nextSeat;
    // Winning seat, or -1 while the match goes on.
    int winner;
    // The 9 went down and is back on the long line at or behind the foot spot.
    bool nineBack;
};

class OfficialNineBallJudgementTest : public OfficialNineBallTest,
                                      public ::testing::WithParamInterface<NineCase> {};

TEST_P(OfficialNineBallJudgementTest, ShotIsJudgedByTheLowestBallAndTheNine) {
    const NineCase& c = GetParam();
    ASSERT_EQ(rules().rulesName(), std::string("OfficialNineBall"));
    if (!c.onTheBreak) afterBreak();
    ASSERT_TRUE(touchWhileDropping(c.first, c.dropped, c.scratch));
    EXPECT_EQ(rules().m_foul, c.foul);
    EXPECT_EQ(match().winner, c.winner);
    // A won match has no next shot, so nextSeat and the checks below apply only to rows with
    // winner -1.
    if (c.winner >= 0) return;
    EXPECT_TRUE(hub.gameOvers.empty());
    EXPECT_EQ(rules().m_playerTurn, c.nextSeat);
    EXPECT_EQ(ballInHandAnywhere(), c.foul);
    // Seat 0 has no earlier foul in any row, so one shot leaves its count at 1 or 0.
    EXPECT_EQ(rules().foulsInARow(0), c.foul ? 1 : 0);
    if (c.nineBack) {
        PoolBall* nine = ball("Ball9");
        ASSERT_NE(nine, nullptr);
        EXPECT_FALSE(nine->pocketed);
        const Vec3 at = nine->transform().position(), foot = rules().footSpot;
        EXPECT_NEAR(at.z, foot.z, 1e-3f);
        // Behind the foot spot means a larger x; the margin absorbs float rounding.
        EXPECT_GE(at.x, foot.x - 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfficialNineBallJudgementTest,
    ::testing::Values(
        NineCase{"LowestBallPottedStays", false, "Ball1", {"Ball1"}, false, false, 0, -1, false},
        NineCase{"AnyBallPottedOffTheLowestCounts",
                 false,
                 "Ball1",
                 {"Ball5"},
                 false,
                 false,
                 0,
                 -1,
                 false},
        NineCase{"LowestTouchedNothingDownPasses", false, "Ball1", {}, false, false, 1, -1, false},
        NineCase{"HigherBallFirstIsAFoul", false, "Ball2", {}, false, true, 1, -1, false},
        NineCase{"NoContactIsAFoul", false, "", {}, false, true, 1, -1, false},
        NineCase{"ScratchIsAFoul", false, "Ball1", {"Ball1"}, true, true, 1, -1, false},
        NineCase{"NineInACombinationWins", false, "Ball1", {"Ball9"}, false, false, 0, 0, false},
        NineCase{"NineOnTheBreakWins", true, "Ball1", {"Ball9"}, false, false, 0, 0, false},
        NineCase{"NineOnAFoulIsRespotted", false, "Ball2", {"Ball9"}, false, true, 1, -1, true},
        NineCase{
            "NineWithAScratchIsRespotted", false, "Ball1", {"Ball9"}, true, true, 1, -1, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// The balls come back where the rack's apex ball, the 1, stood.
TEST_F(OfficialNineBallTest, FootSpotIsWhereTheRackApexStood) {
    EXPECT_LT(platform::distance(rules().footSpot, ball("Ball1")->m_initalPos), 1e-3f);
}

// Three fouls in a row by one player lose the match; a legal shot between starts the count
// again, and the other player's fouls are theirs.
TEST_F(OfficialNineBallTest, ThreeFoulsInARowLose) {
    afterBreak();
    // Each foul passes the turn, so seats 0, 1, 0, 1 commit them and both stand at 2, one short of
    // losing.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(touchWhileDropping("", {}));
    EXPECT_EQ(rules().foulsInARow(0), 2);
    EXPECT_EQ(rules().foulsInARow(1), 2);
    // Potting the 2 off the 1 is legal, so seat 0 stays at the table with its count cleared. The
    // next two fouls are then seat 0's first and seat 1's third.
    ASSERT_TRUE(touchWhileDropping("Ball1", {"Ball2"}));
    EXPECT_EQ(rules().foulsInARow(0), 0);
    ASSERT_TRUE(touchWhileDropping("", {}));
    ASSERT_TRUE(touchWhileDropping("", {}));
    EXPECT_EQ(rules().foulsInARow(1), 3);
    EXPECT_EQ(match().winner, 0);
    EXPECT_EQ(hub.gameOvers, std::vector<std::string>{"Player 2: LOSE!"});
}

}  // namespace
