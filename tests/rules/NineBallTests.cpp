/*
 * Checks the nine-ball referee by playing shots on the real nine-ball scene and reading back what
 * the hub and the rules object recorded. The judgement cases set the language, play one shot and
 * compare the cards, the foul and the next player. The end cases stage the 9 near a pocket and
 * check who wins. Other tests cover the rack, the cue ball's card, an emptied table and a whole
 * match. Balls are taken off either by playing them or through a helper that also raises the
 * rules' own count, which the outcome of the 9 depends on.
 */
#include "RulesFixture.h"
#include "common/SceneIndex.h"
#include "cue/PoolCue9Ball.h"
#include "rules/PoolGameScript9Ball.h"

namespace {

// Cards are compared as whole strings, so these must match the referee's text to the letter. The
// Spanish card for a wrong first ball is no literal translation: it only says that a wrong ball
// was touched.
constexpr const char* kLowest = "FOUL - Failed to hit the lowest ball first!";
constexpr const char* kLowestEs = "FALTA - Bola erronea tocada.";
constexpr const char* kCueBall = "FOUL - White ball pocketed!";
constexpr const char* kCueBallEs = "FALTA - Bola blanca metida.";

class NineBallTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        open(SceneIndex::NineBall);
    }
    PoolGameScript9Ball& rules() { return referee<PoolGameScript9Ball>(); }
    // Takes balls off the table as earlier pots would have, counted by the rules.
    void alreadyPocketed(std::initializer_list<int> numbers) {
        // Destroying a ball is no pocketing, so the count is raised by hand to keep it in step
        // with the table. Each number must still be in play, because the ball looked up by name is
        // dereferenced without a null check.
        for (int n : numbers) {
            engine.destroy(ball("Ball" + std::to_string(n))->gameObject());
            rules().m_totalBallsPocketed += 1;
        }
        run(kFrame);
    }
};

TEST_F(NineBallTest, SceneRacksNineBallsInADiamondWithTheOneAtTheApexAndTheNineInTheMiddle) {
    EXPECT_EQ(rules().rulesName(), std::string("PoolGameScript9Ball"));
    // Ten is the nine numbered balls plus the cue ball.
    EXPECT_EQ(engine.findObjectsOfType<PoolBall>().size(), 10u);
    EXPECT_NE(dynamic_cast<PoolCue9Ball*>(rules().pb.get()), nullptr);
    const Vec3 one = ball("Ball1")->transform().position();
    const Vec3 nine = ball("Ball9")->transform().position();
    Vec3 centre(0);
    float furthest = 0;
    for (int n = 1; n <= 9; ++n) centre += ball("Ball" + std::to_string(n))->transform().position();
    centre /= 9.0f;
    for (int n = 1; n <= 9; ++n) {
        const Vec3 p = ball("Ball" + std::to_string(n))->transform().position();
        furthest = std::max(furthest, platform::distance(p, centre));
        // The apex points up the table, at the cue ball.
        EXPECT_GE(p.x, one.x - 1e-4f) << n;
    }
    // A diamond is symmetric about its middle ball, so the mean of the nine positions falls on the
    // 9. The 1 sits at a tip, hence as far from that mean as any ball; the opposite tip ties with
    // it, which is why the next check compares distances for near equality.
    EXPECT_LT(platform::distance(nine, centre), 1e-3f);
    EXPECT_NEAR(platform::distance(one, centre), furthest, 1e-3f);
    EXPECT_EQ(rules().getLowestPoolBall(), 1);
}

struct NineCase {
    const char* label;
    bool english;
    // A foul shot (the 2 touched first) is played before the case's shot.
    bool afterAFoul;
    Shot shot;
    // Empty for a miss or a scratch, where no numbered ball is aimed at.
    const char* ball;
    std::vector<std::string> cards;
    bool foul;
    // Kept apart from the foul flag because a legal touch without a pot also hands the table over.
    bool passes;
};

class NineBallJudgementTest : public NineBallTest,
                              public ::testing::WithParamInterface<NineCase> {};

// The shot's cards, each once and in the match's language; whether it was a foul; and scene
// 20's turn: the shooter stays after a clean pot and the table passes otherwise.
TEST_P(NineBallJudgementTest, ShotIsJudgedAndTheTurnFollows) {
    const NineCase& c = GetParam();
    runState().isUk = c.english;
    if (c.afterAFoul) {
        ASSERT_TRUE(touch("Ball2"));
        ASSERT_EQ(rules().m_playerTurn, 1);
    }
    // Taken after the optional opening foul, so the expectations are relative to whoever shoots
    // now. In NoContactAfterAFoulIsAFoul the shooter is seat 1, the foul count must rise by one,
    // and the turn goes to 1 - 1 = seat 0.
    const int shooter = rules().m_playerTurn;
    const int fouls = hub.fouls;
    ASSERT_TRUE(play(c.shot, c.ball, 2));
    // The case after a foul expects one card although two fouls were played, so this list has to
    // cover the latest shot only.
    EXPECT_EQ(hub.judgementCards, c.cards);
    EXPECT_EQ(hub.fouls - fouls, c.foul ? 1 : 0);
    EXPECT_EQ(rules().m_foul, c.foul);
    EXPECT_EQ(rules().m_playerTurn, c.passes ? 1 - shooter : shooter);
    // These two values are the same for every case, foul or not: nothing of the judged shot may
    // remain in them once the turn is settled.
    EXPECT_EQ(rules().m_ballIndex, -1);
    EXPECT_EQ(rules().tipoFalta, 0);
    EXPECT_TRUE(hub.gameOvers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NineBallJudgementTest,
    ::testing::Values(
        NineCase{"LowestBallPottedStays", true, false, Shot::Pot, "Ball1", {}, false, false},
        NineCase{"LowestBallTouchedPasses", true, false, Shot::Touch, "Ball1", {}, false, true},
        NineCase{
            "HigherBallFirstIsAFoul", true, false, Shot::Touch, "Ball2", {kLowest}, true, true},
        NineCase{"HigherBallFirstInSpanish",
                 false,
                 false,
                 Shot::Touch,
                 "Ball2",
                 {kLowestEs},
                 true,
                 true},
        NineCase{
            "HigherBallPottedIsStillAFoul", true, false, Shot::Pot, "Ball2", {kLowest}, true, true},
        NineCase{"NoContactIsAFoul", true, false, Shot::Miss, "", {kLowest}, true, true},
        NineCase{"NoContactAfterAFoulIsAFoul", true, true, Shot::Miss, "", {kLowest}, true, true},
        NineCase{"CueBallPocketed", true, false, Shot::Scratch, "", {kCueBall}, true, true},
        NineCase{
            "CueBallPocketedInSpanish", false, false, Shot::Scratch, "", {kCueBallEs}, true, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// The cue ball down after a wrong first ball: one card, the cue ball's.
TEST_F(NineBallTest, CueBallCardReplacesTheLowestBallCard) {
    const Vec3 o = spot(-10, 0);
    // The centres are two radii plus 0.05 apart, leaving a 0.05 gap, so a soft strike along +x
    // meets the 3 while the 1 is still on the table.
    layout({{"Ball3", o}, {"WhiteBall", o - Vec3(2 * radius() + 0.05f, 0, 0)}});
    strike(Vec3(1, 0, 0), 0.8f);
    // The contact must register before the cue ball is dropped; otherwise the shot would be a
    // plain scratch and the wrong first ball would go untested.
    for (int i = 0; i < 60 && !cue().m_hitBall; ++i) engine.frame(kFrame);
    ASSERT_TRUE(cue().m_hitBall);
    dropIn(cue(), 1);
    ASSERT_TRUE(finishShot());
    EXPECT_EQ(hub.judgementCards, std::vector<std::string>{kCueBall});
}

TEST_F(NineBallTest, NoBallLeftMakesTheLowestBallOneThousand) {
    alreadyPocketed({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // 1000 is above every ball number, 1 to 9, and the cue ball still on the table does not lower
    // it.
    EXPECT_EQ(rules().getLowestPoolBall(), 1000);
}

struct NineEndCase {
    const char* label;
    bool english;
    bool eightDown;
    bool cueBallDown;
    int winner;
    // The message names the shooter, not the winner: an early 9 gives "Player 1: LOSE!" while the
    // winner is seat 1.
    const char* message;
};

class NineBallEndTest : public NineBallTest, public ::testing::WithParamInterface<NineEndCase> {};

// The 9 ends the match: the shooter wins when it is the ninth ball pocketed, even with the cue
// ball down, and loses when balls were left.
TEST_P(NineBallEndTest, NineDecidesTheMatch) {
    const NineEndCase& c = GetParam();
    runState().isUk = c.english;
    if (c.eightDown) alreadyPocketed({1, 2, 3, 4, 5, 6, 7, 8});
    const Vec3 u = into(4), o = mouth(4) - u * 0.45f;
    // With the cue ball going down it cannot also drive the 9, so it is struck into pocket 1 from
    // 0.3 away and the 9 is set rolling towards pocket 4 by itself. Otherwise the cue ball sits
    // right behind the 9 and knocks it in.
    if (c.cueBallDown) {
        const Vec3 w = into(1);
        layout({{"Ball9", o}, {"WhiteBall", mouth(1) - w * 0.3f}});
        strike(w, 3);
        setRolling(*ball("Ball9"), u * 1.5f);
    } else {
        layout({{"Ball9", o}, {"WhiteBall", o - u * (2 * radius() + 0.05f)}});
        strike(u, 3);
    }
    for (int i = 0; i < 120 && hub.gameOvers.empty(); ++i) engine.frame(kFrame);
    ASSERT_EQ(hub.gameOvers, std::vector<std::string>{c.message});
    EXPECT_EQ(match().winner, c.winner);
    // Read as soon as the match ends, so a cue ball that went down must have done so before the 9.
    EXPECT_EQ(pocketedSince(0).back(), "Ball9");
    // Two more seconds of play give a second game over the chance to show up.
    run(2);
    EXPECT_EQ(hub.gameOvers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NineBallEndTest,
    ::testing::Values(
        NineEndCase{"NinthBallWins", true, true, false, 0, "Player 1: Wins!"},
        NineEndCase{"NinthBallWinsWithTheCueBallDown", true, true, true, 0, "Player 1: Wins!"},
        NineEndCase{"NinthBallWinsInSpanish", false, true, false, 0, "Player 1: ¡GANA!"},
        NineEndCase{"EarlyNineLoses", true, false, false, 1, "Player 1: LOSE!"},
        NineEndCase{"EarlyNineLosesInSpanish", false, false, false, 1, "Player 1: ¡PIERDE!"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A whole game between two people: each player runs balls in order until a miss, and the
// second player pots the 9 as the ninth ball.
TEST_F(NineBallTest, WholeMatchIsWonOnTheNinthBall) {
    std::vector<std::string> pocketed[2];
    ASSERT_TRUE(playMatch({{Shot::Pot, "Ball1", 1, 0},
                           {Shot::Pot, "Ball2", 2, 0},
                           {Shot::Touch, "Ball3", 0, 0},
                           {Shot::Pot, "Ball3", 4, 1},
                           {Shot::Pot, "Ball4", 5, 1},
                           {Shot::Pot, "Ball5", 1, 1},
                           {Shot::Pot, "Ball6", 2, 1},
                           {Shot::Pot, "Ball7", 4, 1},
                           {Shot::Pot, "Ball8", 5, 1},
                           {Shot::Pot, "Ball9", 1, 1}},
                          pocketed));
    EXPECT_EQ(hub.gameOvers, std::vector<std::string>{"Player 2: Wins!"});
    EXPECT_EQ(match().winner, 1);
    EXPECT_EQ(pocketed[0], (std::vector<std::string>{"Ball1", "Ball2"}));
    // Seat 1 takes over at the 3 and runs 3 to 9, seven balls; with seat 0's two that makes the
    // nine counted below.
    EXPECT_EQ(pocketed[1].size(), 7u);
    EXPECT_EQ(rules().m_totalBallsPocketed, 9);
    EXPECT_EQ(hub.fouls, 0);
}

}  // namespace
