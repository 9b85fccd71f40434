/*
 * Checks the official eight-ball referee by bringing a match to a chosen stage, playing one shot
 * with a given first contact and given drops, and comparing the outcome. The stages build on each
 * other: past the break, then seat 0 owning the solids, then those solids removed. A finished
 * match is checked for its winner only, while a continuing one is also checked for turn, groups,
 * ball in hand and where the dropped balls ended up. Further tests cover the card texts, how long
 * ball in hand lasts, and which referee the scene uses by default.
 */
#include "OfficialRulesFixture.h"
#include "common/SceneIndex.h"
#include "rules/OfficialEightBall.h"

namespace {

class OfficialEightBallTest : public OfficialRulesFixture {
protected:
    void SetUp() override {
        OfficialRulesFixture::SetUp();
        openOfficial(SceneIndex::EightBallClassic);
    }
    OfficialEightBall& rules() { return referee<OfficialEightBall>(); }
};

// Where the match stands before the shot of a case.
enum class Stage { Break, OpenTable, Solids, SolidsCleared };

struct EightCase {
    const char* label;
    Stage stage;
    // Seat 0's shot: the ball touched first (none for a miss), the balls that drop, and whether
    // the cue ball drops too.
    const char* first;
    // Order matters on an open table: with Ball12 before Ball3 the shooter gets stripes, group 1,
    // although the 2 was touched first.
    std::vector<std::string> dropped;
    bool scratch;
    bool foul;
    // Only compared when the match goes on; the cases with a winner return before it is read.
    int nextSeat;
    // Seat 0's group after the shot: 0 open, 1 stripes, -1 solids.
    int group;
    // The winning seat, or -1 while the match continues.
    int winner;
    // The 8 went down and is back on the long line at or behind the foot spot.
    bool eightBack;
};

class OfficialEightBallJudgementTest : public OfficialEightBallTest,
                                       public ::testing::WithParamInterface<EightCase> {};

TEST_P(OfficialEightBallJudgementTest, ShotIsJudgedAsTheWorldRulesSay) {
    const EightCase& c = GetParam();
    ASSERT_EQ(rules().rulesName(), std::string("OfficialEightBall"));
    // Only the Break stage plays its shot as the opening one; every other stage needs the break
    // behind it, since the same contact is judged differently then. Touching the 8 first is legal
    // on the break and a foul on an open table.
    if (c.stage != Stage::Break) afterBreak();
    if (c.stage == Stage::Solids || c.stage == Stage::SolidsCleared) {
        // Potting the 1 on the open table is what gives seat 0 the solids, and as a legal pot it
        // also keeps seat 0 at the table, which the case's shot relies on.
        ASSERT_TRUE(pot("Ball1", 1));
        ASSERT_EQ(rules().groupOf(0), -1);
        ASSERT_EQ(rules().m_playerTurn, 0);
    }
    if (c.stage == Stage::SolidsCleared) {
        // Removes the remaining solids without playing shots, so seat 0 is on the 8 at once. The 8
        // is not of this type and stays for the shots that follow.
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (b->ballType == PoolBall::BallType::SOLID) engine.destroy(b->gameObject());
        run(kFrame);
    }
    ASSERT_TRUE(touchWhileDropping(c.first, c.dropped, c.scratch));
    EXPECT_EQ(rules().m_foul, c.foul);
    EXPECT_EQ(match().winner, c.winner);
    // Foul and winner are checked before this exit, so a lost match can still be a foul: the 8
    // with a scratch expects both.
    if (c.winner >= 0) {
        EXPECT_EQ(hub.gameOvers.size(), 1u);
        return;
    }
    EXPECT_TRUE(hub.gameOvers.empty());
    EXPECT_EQ(rules().m_playerTurn, c.nextSeat);
    EXPECT_EQ(rules().groupOf(0), c.group);
    EXPECT_EQ(seat(0)->m_greaterThen8, c.group);
    // The two seats always mirror each other: stripes for seat 0 is 1 and -1, and an open table is
    // 0 for both.
    EXPECT_EQ(seat(1)->m_greaterThen8, -c.group);
    // Every foul in a continuing match gives the cue ball anywhere on the table, and a legal shot
    // never does.
    EXPECT_EQ(ballInHandAnywhere(), c.foul);
    if (c.eightBack) {
        PoolBall* eight = ball("Ball8");
        ASSERT_NE(eight, nullptr);
        EXPECT_FALSE(eight->pocketed);
        // The long line runs along x, so z must equal the foot spot's while x may be larger,
        // further from the head of the table. The small slack absorbs rounding.
        const Vec3 at = eight->transform().position(), foot = rules().footSpot;
        EXPECT_NEAR(at.z, foot.z, 1e-3f);
        EXPECT_GE(at.x, foot.x - 1e-3f);
    }
    // The balls left down are off the table for good.
    for (const std::string& name : c.dropped) {
        // A respotted 8 is listed among the dropped balls but must exist again, so it is left out
        // of this check.
        if (name == "Ball8" && c.eightBack) continue;
        EXPECT_EQ(ball(name), nullptr) << name;
    }
}

// The cases pair up around single rules. A ball potted on the break leaves the groups open, and so
// does one potted with a foul on the open table. With solids, touching the 12 first is a foul even
// though the 2 drops. In EightWithTheLastBallOfTheGroupLoses the 1 is already down, so 2 to 7 are
// all that is left of the group; the 8 falling in that same shot still loses, because the group
// had to be cleared before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfficialEightBallJudgementTest,
    ::testing::Values(
        EightCase{"BreakPotKeepsTheTableOpen",
                  Stage::Break,
                  "Ball3",
                  {"Ball3"},
                  false,
                  false,
                  0,
                  0,
                  -1,
                  false},
        EightCase{
            "BreakMayHitTheEightFirst", Stage::Break, "Ball8", {}, false, false, 1, 0, -1, false},
        EightCase{"EightOnTheBreakIsRespotted",
                  Stage::Break,
                  "Ball3",
                  {"Ball8"},
                  false,
                  false,
                  0,
                  0,
                  -1,
                  true},
        EightCase{"EightOnTheBreakWithAScratchIsRespotted",
                  Stage::Break,
                  "Ball3",
                  {"Ball8"},
                  true,
                  true,
                  1,
                  0,
                  -1,
                  true},
        EightCase{"OpenTablePotGivesTheGroupOfTheFirstBallDown",
                  Stage::OpenTable,
                  "Ball2",
                  {"Ball12", "Ball3"},
                  false,
                  false,
                  0,
                  1,
                  -1,
                  false},
        EightCase{"OpenTableEightFirstIsAFoul",
                  Stage::OpenTable,
                  "Ball8",
                  {},
                  false,
                  true,
                  1,
                  0,
                  -1,
                  false},
        EightCase{"FoulOnAnOpenTableGivesNoGroup",
                  Stage::OpenTable,
                  "Ball8",
                  {"Ball3"},
                  false,
                  true,
                  1,
                  0,
                  -1,
                  false},
        EightCase{"ScratchOnAnOpenTableGivesNoGroup",
                  Stage::OpenTable,
                  "Ball2",
                  {"Ball3"},
                  true,
                  true,
                  1,
                  0,
                  -1,
                  false},
        EightCase{"NoContactIsAFoul", Stage::OpenTable, "", {}, false, true, 1, 0, -1, false},
        EightCase{
            "OwnGroupPotStays", Stage::Solids, "Ball2", {"Ball2"}, false, false, 0, -1, -1, false},
        EightCase{"OpponentsBallAlonePasses",
                  Stage::Solids,
                  "Ball2",
                  {"Ball12"},
                  false,
                  false,
                  1,
                  -1,
                  -1,
                  false},
        EightCase{"OpponentsBallFirstIsAFoul",
                  Stage::Solids,
                  "Ball12",
                  {"Ball2"},
                  false,
                  true,
                  1,
                  -1,
                  -1,
                  false},
        EightCase{"EightFirstBeforeTheGroupIsAFoul",
                  Stage::Solids,
                  "Ball8",
                  {},
                  false,
                  true,
                  1,
                  -1,
                  -1,
                  false},
        EightCase{"EightBeforeTheGroupLoses",
                  Stage::Solids,
                  "Ball2",
                  {"Ball8"},
                  false,
                  false,
                  1,
                  -1,
                  1,
                  false},
        EightCase{"EightWithTheLastBallOfTheGroupLoses",
                  Stage::Solids,
                  "Ball2",
                  {"Ball2", "Ball3", "Ball4", "Ball5", "Ball6", "Ball7", "Ball8"},
                  false,
                  false,
                  1,
                  -1,
                  1,
                  false},
        EightCase{"EightAfterTheGroupWins",
                  Stage::SolidsCleared,
                  "Ball8",
                  {"Ball8"},
                  false,
                  false,
                  0,
                  -1,
                  0,
                  false},
        EightCase{"EightWithAScratchLoses",
                  Stage::SolidsCleared,
                  "Ball8",
                  {"Ball8"},
                  true,
                  true,
                  1,
                  -1,
                  1,
                  false},
        EightCase{"OnTheEightAStripeFirstIsAFoul",
                  Stage::SolidsCleared,
                  "Ball12",
                  {},
                  false,
                  true,
                  1,
                  -1,
                  -1,
                  false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// The cards name the foul and the ball in hand in the match's language.
TEST_F(OfficialEightBallTest, FoulCardsAreInTheMatchLanguage) {
    afterBreak();
    ASSERT_TRUE(touchWhileDropping("Ball8", {}));
    EXPECT_EQ(hub.judgementCards,
              std::vector<std::string>{"FOUL - Wrong ball hit first: ball in hand."});
    // The language is switched in mid-match, so the card must be worded when the shot is judged.
    // This shot both misses every ball and loses the cue ball, and the single card names the
    // scratch.
    runState().isUk = false;
    ASSERT_TRUE(touchWhileDropping("", {}, true));
    EXPECT_EQ(hub.judgementCards, std::vector<std::string>{"FALTA - Blanca metida: bola en mano."});
}

// A legal shot after a foul takes the ball in hand away again, and the cue ball is back on the
// head string for the drag.
TEST_F(OfficialEightBallTest, BallInHandLastsOneVisit) {
    afterBreak();
    // Seat 0 touches nothing, a foul that gives seat 1 the ball in hand; seat 1's legal touch of
    // the 3 must then end it.
    ASSERT_TRUE(touchWhileDropping("", {}));
    ASSERT_TRUE(ballInHandAnywhere());
    ASSERT_TRUE(touchWhileDropping("Ball3", {}));
    // The state lives in the rules, in the cue ball and in its constraint; all three have to be
    // cleared, or the next player could still place the ball freely.
    EXPECT_FALSE(rules().ballInHand());
    EXPECT_FALSE(cue().sacar);
    EXPECT_FALSE(cue().m_constraint->anywhere);
}

// The game's own rules stay the default referee of the scene.
TEST(OfficialEightBallScene, GameOwnRulesUnlessTheRunPlaysTheOfficialOnes) {
    // Uses a bare engine instead of the fixture, whose set-up opens the scene with the official
    // rules. The scenes are registered before one is opened by its index.
    platform::Engine engine;
    GameScenes::registerAll(engine);
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallClassic));
    // Gives the scene a moment to start up before its referee is looked up.
    test_support::runFor(engine, 0.1f);
    EXPECT_EQ(engine.findObjectOfType<PoolGameScript>()->rulesName(),
              std::string("PoolGameScriptNormal"));
}

}  // namespace
