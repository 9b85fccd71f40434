#include "OfficialRulesFixture.h"
#include "common/SceneIndex.h"
#include "rules/OfficialRace.h"

namespace {

class OfficialRaceTest : public OfficialRulesFixture {
protected:
    void SetUp() override {
        OfficialRulesFixture::SetUp();
        openOfficial(SceneIndex::EightBallRace);
        afterBreak();
    }
    OfficialRace& rules() { return referee<OfficialRace>(); }
    // The ball is back on the table on the long line, at or behind the foot spot.
    void expectBack(const std::string& name) {
        PoolBall* b = ball(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->pocketed) << name;
        const Vec3 at = b->transform().position(), foot = rules().footSpot;
        EXPECT_NEAR(at.z, foot.z, 1e-3f) << name;
        EXPECT_GE(at.x, foot.x - 1e-3f) << name;
    }
};

TEST_F(OfficialRaceTest, EveryBallOfALegalShotIsAPointAndTheShooterStays) {
    ASSERT_EQ(rules().rulesName(), std::string("OfficialRace"));
    ASSERT_TRUE(touchWhileDropping("Ball8", {"Ball3", "Ball12"}));
    EXPECT_FALSE(rules().m_foul);
    EXPECT_EQ(match().puntosP1, 2);
    EXPECT_EQ(seat(0)->bolasMetidas, 2);
    EXPECT_EQ(rules().m_playerTurn, 0);
    EXPECT_EQ(ball("Ball3"), nullptr);
    EXPECT_FALSE(ballInHandAnywhere());
}

struct RaceFoulCase {
    const char* label;
    const char* first;
    bool scratch;
};

class OfficialRaceFoulTest : public OfficialRaceTest,
                             public ::testing::WithParamInterface<RaceFoulCase> {};

// Balls potted on a foul score nothing and come back, one behind the other on the long line,
// never onto each other; the other player has the cue ball in hand.
TEST_P(OfficialRaceFoulTest, BallsPottedOnAFoulComeBackUncounted) {
    const RaceFoulCase& c = GetParam();
    ASSERT_TRUE(touchWhileDropping(c.first, {"Ball5", "Ball6"}, c.scratch));
    EXPECT_TRUE(rules().m_foul);
    EXPECT_EQ(match().puntosP1, 0);
    EXPECT_EQ(seat(0)->bolasMetidas, 0);
    EXPECT_EQ(rules().m_playerTurn, 1);
    EXPECT_TRUE(ballInHandAnywhere());
    expectBack("Ball5");
    expectBack("Ball6");
    EXPECT_GE(platform::distance(ball("Ball5")->transform().position(),
                                 ball("Ball6")->transform().position()),
              2 * radius() - 1e-3f);
    EXPECT_EQ(hub.judgementCards.back(), "Balls potted on a foul are re-spotted.");
}

INSTANTIATE_TEST_SUITE_P(Cases, OfficialRaceFoulTest,
                         ::testing::Values(RaceFoulCase{"Scratch", "Ball2", true},
                                           RaceFoulCase{"NoContact", "", false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

class OfficialRaceTakenSpotTest : public OfficialRaceTest,
                                  public ::testing::WithParamInterface<const char*> {};

// A ball already on the foot spot, the cue ball too (after a scratch of its own), sends the one
// brought back behind it.
TEST_P(OfficialRaceTakenSpotTest, TakenFootSpotSendsTheBallBehindIt) {
    const std::string occupant = GetParam();
    const Vec3 foot = rules().footSpot;
    ASSERT_TRUE(touchWhileDropping("", {}, true));
    if (occupant == "WhiteBall")
        layout({{"WhiteBall", foot}});
    else
        layout({{occupant, foot}, {"WhiteBall", spot(-10, -1)}});
    cue().fireBall(Vec3(0));
    dropIn(*ball("Ball4"), 3);
    ASSERT_TRUE(finishShot());
    expectBack("Ball4");
    EXPECT_GT(ball("Ball4")->transform().position().x, foot.x + 2 * radius() - 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Occupants, OfficialRaceTakenSpotTest,
                         ::testing::Values("Ball7", "WhiteBall"));

TEST_F(OfficialRaceTest, TheEighthPointWins) {
    seat(0)->bolasMetidas = 7;
    ASSERT_TRUE(touchWhileDropping("Ball1", {"Ball1"}));
    EXPECT_EQ(match().winner, 0);
    EXPECT_EQ(hub.gameOvers, std::vector<std::string>{"Player 1: Wins!"});
}

}  // namespace
