#include "RulesFixture.h"
#include "common/SceneIndex.h"
#include "rules/PoolGameScript8Ball.h"

namespace {

class RaceTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        open(SceneIndex::EightBallRace);
    }
    PoolGameScript8Ball& race() { return referee<PoolGameScript8Ball>(); }
};

struct RaceCase {
    const char* label;
    bool english;
    Shot shot;
    const char* ball;
    std::vector<std::string> cards;
    int tipoFalta;
    bool foul;
    int nextSeat;
    int nextShots;
    int score;
};

class RaceJudgementTest : public RaceTest, public ::testing::WithParamInterface<RaceCase> {};

// Seat 0 opens the race with one shot; the judgement's cards (each once, in the language of the
// match), its classification, the next player and their shots, and the shooter's score.
TEST_P(RaceJudgementTest, ShotIsJudgedAndTheTableGoesOn) {
    const RaceCase& c = GetParam();
    runState().isUk = c.english;
    ASSERT_EQ(race().rulesName(), std::string("PoolGameScript8Ball"));
    EXPECT_EQ(race().totalGanarBolas, 8);
    ASSERT_TRUE(play(c.shot, c.ball, 2));
    EXPECT_EQ(hub.judgementCards, c.cards);
    EXPECT_EQ(race().tipoFalta, c.tipoFalta);
    EXPECT_EQ(hub.fouls, c.foul ? 1 : 0);
    EXPECT_EQ(race().m_playerTurn, c.nextSeat);
    EXPECT_EQ(seat(c.nextSeat)->numDisparos, c.nextShots);
    EXPECT_EQ(match().puntosP1, c.score);
    EXPECT_EQ(seat(0)->bolasMetidas, c.score);
    EXPECT_EQ(match().puntosP2, 0);
    // Only a pocketed cue ball may then be placed by hand.
    EXPECT_EQ(runState().sacarBolaBlanca, c.shot == Shot::Scratch);
    EXPECT_TRUE(hub.gameOvers.empty());
}

using S = Shot;
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceJudgementTest,
    ::testing::Values(
        RaceCase{"LegalPotScoresAndContinues", true, S::Pot, "Ball3", {}, -1, false, 0, 1, 1},
        RaceCase{"BlackIsWorthOneLikeAnyBall", true, S::Pot, "Ball8", {}, -1, false, 0, 1, 1},
        RaceCase{"TouchWithoutPotPasses",
                 true,
                 S::Touch,
                 "Ball3",
                 {"No ball pocketed."},
                 0,
                 false,
                 1,
                 1,
                 0},
        RaceCase{"TouchWithoutPotPassesInSpanish",
                 false,
                 S::Touch,
                 "Ball3",
                 {"Ninguna bola metida."},
                 0,
                 false,
                 1,
                 1,
                 0},
        RaceCase{
            "NoBallHitGivesTwoShots", true, S::Miss, "", {"FOUL - wrong ball."}, 2, true, 1, 2, 0},
        RaceCase{
            "NoBallHitInSpanish", false, S::Miss, "", {"FALTA - bola erronea."}, 2, true, 1, 2, 0},
        RaceCase{"CueBallNeverCounts",
                 true,
                 S::Scratch,
                 "",
                 {"FOUL - White ball pocketed!"},
                 1,
                 true,
                 1,
                 2,
                 0},
        RaceCase{"CueBallPocketedInSpanish",
                 false,
                 S::Scratch,
                 "",
                 {"FALTA - Bola blanca metida."},
                 1,
                 true,
                 1,
                 2,
                 0}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// After a foul the next player has two visits: a miss uses the first, a pot keeps the second.
TEST_F(RaceTest, FoulGivesTheOpponentTwoVisits) {
    ASSERT_TRUE(scratch(1));
    ASSERT_EQ(race().m_playerTurn, 1);
    ASSERT_TRUE(touch("Ball4"));
    EXPECT_EQ(race().m_playerTurn, 1);
    EXPECT_EQ(seat(1)->numDisparos, 1);
    ASSERT_TRUE(pot("Ball4", 5));
    EXPECT_EQ(race().m_playerTurn, 1);
    EXPECT_EQ(match().puntosP2, 1);
    ASSERT_TRUE(touch("Ball5"));
    EXPECT_EQ(race().m_playerTurn, 0);
}

struct EndCase {
    bool english;
    const char* message;
};

class RaceEndTest : public RaceTest, public ::testing::WithParamInterface<EndCase> {};

// The eighth ball wins at once, and the match ends once: balls that drop after it still count
// for the winner, but raise no second game over.
TEST_P(RaceEndTest, EighthBallWinsOnce) {
    runState().isUk = GetParam().english;
    seat(0)->bolasMetidas = 7;
    match().puntosP1 = 7;
    const Vec3 u = into(4), o = mouth(4) - u * 0.45f;
    layout({{"Ball6", o}, {"WhiteBall", o - u * (2 * radius() + 0.05f)}});
    strike(u, 3);
    for (int i = 0; i < 120 && hub.gameOvers.empty(); ++i) engine.frame(kFrame);
    ASSERT_EQ(hub.gameOvers, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(match().winner, 0);
    EXPECT_TRUE(race().m_gameover);
    dropIn(*ball("Ball9"), 1);
    run(0.1f);
    dropIn(cue(), 3);
    run(3);
    EXPECT_EQ(pocketedSince(0), (std::vector<std::string>{"Ball6", "Ball9", "WhiteBall"}));
    EXPECT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(match().puntosP1, 9);
    // The match is over: no judgement and no hand-over.
    EXPECT_EQ(hub.stops, 0);
    EXPECT_EQ(hub.turns.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Languages, RaceEndTest,
                         ::testing::Values(EndCase{true, "Player 1: Wins!"},
                                           EndCase{false, "Player 1: ¡GANA!"}));

// A whole race between two people: pots, a miss, a foul and its two visits, to the eighth ball.
// The score is the pocket events of each shooter's numbered balls.
TEST_F(RaceTest, WholeMatchIsWonByTheFirstToEight) {
    std::vector<std::string> pocketed[2];
    ASSERT_TRUE(playMatch({{S::Pot, "Ball1", 1, 0},
                           {S::Pot, "Ball2", 2, 0},
                           {S::Touch, "Ball3", 0, 0},
                           {S::Pot, "Ball3", 4, 1},
                           {S::Scratch, "", 5, 1},
                           {S::Pot, "Ball4", 1, 0},
                           {S::Pot, "Ball5", 2, 0},
                           {S::Pot, "Ball6", 4, 0},
                           {S::Pot, "Ball7", 5, 0},
                           {S::Pot, "Ball8", 1, 0},
                           {S::Pot, "Ball9", 2, 0}},
                          pocketed));
    EXPECT_EQ(hub.gameOvers, std::vector<std::string>{"Player 1: Wins!"});
    EXPECT_EQ(match().winner, 0);
    int counted[2] = {0, 0};
    for (int s : {0, 1})
        for (const std::string& name : pocketed[s])
            if (name != "WhiteBall") ++counted[s];
    EXPECT_EQ(counted[0], 8);
    EXPECT_EQ(match().puntosP1, counted[0]);
    EXPECT_EQ(match().puntosP2, counted[1]);
    EXPECT_EQ(seat(0)->bolasMetidas, counted[0]);
    EXPECT_EQ(seat(1)->bolasMetidas, counted[1]);
}

}  // namespace
