#include "RulesFixture.h"
#include "common/SceneIndex.h"
#include "rules/PoolGameScriptNormal.h"

namespace {

constexpr const char* kNothing = "No ball pocketed.";
constexpr const char* kNothingEs = "Ninguna bola metida.";
constexpr const char* kWrong = "FOUL - Bola rival o metida";
constexpr const char* kWrongEs = "FALTA - no se ha tocado nada o bola metida erronea.";
constexpr const char* kCueBall = "FOUL - White ball pocketed!";
constexpr const char* kCueBallEs = "FALTA - Bola blanca metida.";

class StripesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        open(SceneIndex::EightBallClassic);
    }
    PoolGameScriptNormal& rules() { return referee<PoolGameScriptNormal>(); }
    // Seat 0 pots the 1 and so takes the solids; the table stays with it.
    void solidsToSeatZero() {
        ASSERT_TRUE(pot("Ball1", 1));
        ASSERT_EQ(seat(0)->m_greaterThen8, -1);
        ASSERT_EQ(seat(1)->m_greaterThen8, 1);
        ASSERT_EQ(rules().m_playerTurn, 0);
    }
    // Every ball of seat 0's group is off the table.
    void clearSolids() {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (b->ballType == PoolBall::BallType::SOLID) engine.destroy(b->gameObject());
        run(kFrame);
    }
};

struct StripesCase {
    const char* label;
    bool english;
    // The groups are given first: seat 0 solids, seat 1 stripes.
    bool groups;
    Shot shot;
    const char* ball;
    std::vector<std::string> cards;
    int tipoFalta;
    bool foul;
    int nextSeat;
    int nextShots;
};

class StripesJudgementTest : public StripesTest,
                             public ::testing::WithParamInterface<StripesCase> {};

// One shot by seat 0: the cards of its judgement, each once and in the match's language, in the
// order raised; its classification; and who plays next with how many shots.
TEST_P(StripesJudgementTest, ShotIsJudgedAndTheTableGoesOn) {
    const StripesCase& c = GetParam();
    runState().isUk = c.english;
    ASSERT_EQ(rules().rulesName(), std::string("PoolGameScriptNormal"));
    if (c.groups) solidsToSeatZero();
    ASSERT_TRUE(play(c.shot, c.ball, 2));
    EXPECT_EQ(hub.judgementCards, c.cards);
    EXPECT_EQ(rules().tipoFalta, c.tipoFalta);
    EXPECT_EQ(hub.fouls, c.foul ? 1 : 0);
    EXPECT_EQ(rules().m_playerTurn, c.nextSeat);
    EXPECT_EQ(seat(c.nextSeat)->numDisparos, c.nextShots);
    // The hand-over never passes a foul here: the cue ball is not placed by hand.
    EXPECT_FALSE(rules().m_foul);
    EXPECT_FALSE(cue().foul);
    EXPECT_FALSE(rules().errorBall);
    EXPECT_TRUE(hub.gameOvers.empty());
    // No score is kept in this game.
    EXPECT_EQ(match().puntosP1, 0);
    EXPECT_EQ(match().puntosP2, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripesJudgementTest,
    ::testing::Values(
        StripesCase{
            "PotOnTheOpenTableContinues", true, false, Shot::Pot, "Ball12", {}, -1, false, 0, 1},
        StripesCase{"OwnBallPotContinues", true, true, Shot::Pot, "Ball5", {}, -1, false, 0, 1},
        StripesCase{
            "LegalMissSaysNoFoul", true, false, Shot::Touch, "Ball3", {kNothing}, 0, false, 1, 1},
        StripesCase{
            "LegalMissInSpanish", false, false, Shot::Touch, "Ball3", {kNothingEs}, 0, false, 1, 1},
        StripesCase{"NothingHitShowsTwoCards",
                    true,
                    false,
                    Shot::Miss,
                    "",
                    {kNothing, kWrong},
                    2,
                    true,
                    1,
                    2},
        StripesCase{"NothingHitInSpanish",
                    false,
                    false,
                    Shot::Miss,
                    "",
                    {kNothingEs, kWrongEs},
                    2,
                    true,
                    1,
                    2},
        StripesCase{
            "CueBallPocketed", true, false, Shot::Scratch, "", {kNothing, kCueBall}, 1, true, 1, 2},
        StripesCase{"CueBallPocketedInSpanish",
                    false,
                    false,
                    Shot::Scratch,
                    "",
                    {kNothingEs, kCueBallEs},
                    1,
                    true,
                    1,
                    2},
        StripesCase{"OpponentsBallFirst",
                    true,
                    true,
                    Shot::Touch,
                    "Ball10",
                    {kNothing, kWrong},
                    2,
                    true,
                    1,
                    2},
        StripesCase{"BlackFirstOnTheOpenTable",
                    true,
                    false,
                    Shot::Touch,
                    "Ball8",
                    {kNothing, kWrong},
                    2,
                    true,
                    1,
                    2},
        StripesCase{
            "OpponentsBallPocketed", true, true, Shot::Pot, "Ball10", {kWrong}, 2, true, 1, 2}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A foul by a player on the black gives the opponent one visit, not two.
TEST_F(StripesTest, FoulOnTheBlackGivesOneVisit) {
    solidsToSeatZero();
    clearSolids();
    // Any ball may be hit first on the black.
    ASSERT_TRUE(touch("Ball12"));
    EXPECT_EQ(rules().tipoFalta, 0);
    EXPECT_EQ(hub.fouls, 0);
    ASSERT_TRUE(touch("Ball12"));
    ASSERT_EQ(rules().m_playerTurn, 0);
    ASSERT_TRUE(scratch(4));
    EXPECT_EQ(rules().m_playerTurn, 1);
    EXPECT_EQ(seat(1)->numDisparos, 1);
}

struct BlackCase {
    const char* label;
    bool english;
    bool groups;
    bool cleared;
    bool cueBallDown;
    int winner;
    const char* message;
};

class BlackBallTest : public StripesTest, public ::testing::WithParamInterface<BlackCase> {};

// The black ends the match at once: won by a shooter whose group is cleared, even with the cue
// ball down in the same shot; lost on the break and with the group still on the table.
TEST_P(BlackBallTest, BlackDecidesTheMatch) {
    const BlackCase& c = GetParam();
    runState().isUk = c.english;
    if (c.groups) solidsToSeatZero();
    if (c.cleared) clearSolids();
    const Vec3 u = into(4), o = mouth(4) - u * 0.45f;
    if (c.cueBallDown) {
        // The cue ball runs into one pocket while the black, set rolling, runs into another.
        const Vec3 w = into(1);
        layout({{"Ball8", o}, {"WhiteBall", mouth(1) - w * 0.3f}});
        strike(w, 3);
        setRolling(*ball("Ball8"), u * 1.5f);
    } else {
        layout({{"Ball8", o}, {"WhiteBall", o - u * (2 * radius() + 0.05f)}});
        strike(u, 3);
    }
    for (int i = 0; i < 120 && hub.gameOvers.empty(); ++i) engine.frame(kFrame);
    if (c.cueBallDown) {
        EXPECT_EQ(pocketedSince(c.groups ? 1 : 0).front(), "WhiteBall");
    }
    ASSERT_EQ(hub.gameOvers, std::vector<std::string>{c.message});
    EXPECT_EQ(match().winner, c.winner);
    run(2);
    EXPECT_EQ(hub.gameOvers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlackBallTest,
    ::testing::Values(
        BlackCase{"OnTheBreakLoses", true, false, false, false, 1, "Player 1: LOSE!"},
        BlackCase{"OnTheBreakLosesInSpanish", false, false, false, false, 1, "Player 1: ¡PIERDE!"},
        BlackCase{"WithTheGroupLeftLoses", true, true, false, false, 1, "Player 1: LOSE!"},
        BlackCase{"AfterTheGroupWins", true, true, true, false, 0, "Player 1: Wins!"},
        BlackCase{"AfterTheGroupWinsWithTheCueBallDown", true, true, true, true, 0,
                  "Player 1: Wins!"},
        BlackCase{"AfterTheGroupWinsInSpanish", false, true, true, false, 0, "Player 1: ¡GANA!"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A whole game between two people: the first pot gives the groups, a miss passes the table, a
// foul gives two visits, and the black after the solids wins.
TEST_F(StripesTest, WholeMatchIsWonOnTheBlack) {
    std::vector<std::string> pocketed[2];
    ASSERT_TRUE(playMatch({{Shot::Pot, "Ball1", 1, 0},
                           {Shot::Pot, "Ball2", 2, 0},
                           {Shot::Touch, "Ball3", 0, 0},
                           {Shot::Pot, "Ball9", 4, 1},
                           {Shot::Touch, "Ball3", 0, 1},
                           {Shot::Pot, "Ball3", 5, 0},
                           {Shot::Pot, "Ball4", 1, 0},
                           {Shot::Pot, "Ball5", 2, 0},
                           {Shot::Pot, "Ball6", 4, 0},
                           {Shot::Pot, "Ball7", 5, 0},
                           {Shot::Pot, "Ball8", 1, 0}},
                          pocketed));
    EXPECT_EQ(hub.gameOvers, std::vector<std::string>{"Player 1: Wins!"});
    EXPECT_EQ(match().winner, 0);
    EXPECT_EQ(seat(0)->m_greaterThen8, -1);
    EXPECT_TRUE(seat(0)->areAllBallsDown());
    EXPECT_FALSE(seat(1)->areAllBallsDown());
    EXPECT_EQ(pocketed[0], (std::vector<std::string>{"Ball1", "Ball2", "Ball3", "Ball4", "Ball5",
                                                     "Ball6", "Ball7", "Ball8"}));
    EXPECT_EQ(pocketed[1], std::vector<std::string>{"Ball9"});
    // This game keeps no score.
    EXPECT_EQ(match().puntosP1, 0);
    EXPECT_EQ(match().puntosP2, 0);
}

}  // namespace
