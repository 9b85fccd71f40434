/*
 * Checks the referee: how a finished shot decides the turn, the shots left, the score and the end
 * of the match under several rule sets. The foul verdict is scripted and the cue ball is fired
 * without an impulse, so results follow from values the test sets rather than from where balls
 * roll. A test changes templates or language first, opens the scene, sets up players and referee,
 * fires, and waits for the title card that marks the hand-over. Score and shot counts have to be
 * set after open(), since start writes them. The last part covers start, seating and the return of
 * potted colours.
 */
#include <cmath>

#include "MatchFixture.h"
#include "common/SceneIndex.h"
#include "core/PoolGameScript.h"
#include "table/Constraint.h"

using platform::Vec3;

namespace {

// Adds nothing to the fixture; it names the suite of the plain tests and is the common base of the
// parameterised ones.
class RefereeTest : public MatchFixture {};

// ---------------------------------------------------------------- two-visit rule (scenes 3-5)

struct VisitCase {
    const char* label;
    int scene;
    int humans;
    // Written to the shooter's numDisparos before the shot.
    int shotsLeft;
    bool foul;
    int tipoFalta;
    // The shooter has stripes and every stripe is off the table.
    bool groupCleared;
    int expectTurn;
    // Shots of whoever has the turn afterwards, who need not be the shooter.
    int expectShots;
};

class TwoVisitRuleTest : public RefereeTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(TwoVisitRuleTest, VisitOutcomeDecidesTurnAndShots) {
    const VisitCase& c = GetParam();
    open(c.scene, c.humans);
    BasePlayer* shooter = seat(0);
    ASSERT_NE(shooter, nullptr);
    // Set after open(), because start leaves each player with one shot and would overwrite it.
    shooter->numDisparos = c.shotsLeft;
    if (c.groupCleared) {
        // 1 means stripes, the group that is taken off the table next.
        shooter->m_greaterThen8 = 1;
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (b->ballType == PoolBall::BallType::STRIPE) engine.destroy(b->gameObject());
        run(kFrame);
    }
    // Runs until the hand-over's title card; without one within six seconds the checks below would
    // read the state before the shot.
    ASSERT_TRUE(shot(c.foul, c.tipoFalta));
    EXPECT_EQ(referee().m_playerTurn, c.expectTurn);
    ASSERT_TRUE(referee().m_currentPlayer);
    // The turn number and the player pointer are separate fields of the referee and must agree.
    EXPECT_EQ(referee().m_currentPlayer->playerIndex, c.expectTurn);
    EXPECT_EQ(referee().m_currentPlayer->numDisparos, c.expectShots);
    EXPECT_EQ(hub.turns.back(), c.expectTurn);
    EXPECT_EQ(matchHub().isMyTurn(c.expectTurn), true);
}

// A miss with 2 shots left keeps seat 0 with 1, while a miss with 1 left passes the turn and gives
// seat 1 its single shot. A foul gives the next player 2, and a lone player keeps the turn with 2.
// Only in scene 5 does a shooter who has cleared the group give away 1 instead; the same foul in
// scene 3 gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoVisitRuleTest,
    ::testing::Values(
        VisitCase{"LegalPotContinues", 3, 2, 1, false, -1, false, 0, 1},
        VisitCase{"MissEndsAOneShotVisit", 3, 2, 1, false, 0, false, 1, 1},
        VisitCase{"MissUsesOneOfTwoShots", 3, 2, 2, false, 0, false, 0, 1},
        VisitCase{"FoulGivesTheOpponentTwoShots", 3, 2, 1, true, 1, false, 1, 2},
        VisitCase{"FoulOfTheSecondKindInTheTutorial", 4, 2, 2, true, 2, false, 1, 2},
        VisitCase{"FoulWhenPractisingKeepsTheTurn", 3, 1, 1, true, 1, false, 0, 2},
        VisitCase{"FoulAfterClearingOwnGroupGivesOneShot", 5, 2, 1, true, 1, true, 1, 1},
        VisitCase{"FoulWithOwnGroupLeftGivesTwoShots", 5, 2, 1, true, 1, false, 1, 2},
        VisitCase{"ClearedGroupCountsOnlyInClassicEightBall", 3, 2, 1, true, 1, true, 1, 2}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// ---------------------------------------------------------------- snooker scoring (scene 7)

struct SnookerCase {
    const char* label;
    bool foul;
    int tipoFalta;
    // Goes into m_ballsPocketed, which in snooker adds up points and not balls: 5 here must score
    // 5.
    int pocketed;
    // Asks for the bonus to be granted, and the next field for it to be withdrawn; when both are
    // set, withdrawal wins.
    bool activarBonus;
    bool quitarBonus;
    int expectTurn;
    int expectP1, expectP2;
    bool expectShooterBonus;
};

class SnookerScoringTest : public RefereeTest, public ::testing::WithParamInterface<SnookerCase> {};

TEST_P(SnookerScoringTest, VisitScoresAndPassesTheTurn) {
    const SnookerCase& c = GetParam();
    open<PoolGameScriptSnooker>(SceneIndex::Snooker, 2, TableDef::snooker());
    BasePlayer* shooter = seat(0);
    // Starts as true, so rows that expect false prove that the hand-over cleared it.
    shooter->bonusBall = true;
    referee<PoolGameScriptSnooker>().activarBonus = c.activarBonus;
    referee<PoolGameScriptSnooker>().quitarBonus = c.quitarBonus;
    ASSERT_TRUE(shot(c.foul, c.tipoFalta, c.pocketed));
    EXPECT_EQ(referee<PoolGameScriptSnooker>().m_playerTurn, c.expectTurn);
    EXPECT_EQ(match().puntosP1, c.expectP1);
    EXPECT_EQ(match().puntosP2, c.expectP2);
    EXPECT_EQ(shooter->bonusBall, c.expectShooterBonus);
    // Both requests and the points are used up by one hand-over. Left standing, they would count
    // again for the next shot.
    EXPECT_FALSE(referee<PoolGameScriptSnooker>().activarBonus);
    EXPECT_FALSE(referee<PoolGameScriptSnooker>().quitarBonus);
    EXPECT_EQ(referee<PoolGameScriptSnooker>().m_ballsPocketed, 0);
}

// Points from a foul go to the opponent and what was potted is lost: the second kind with 3 potted
// gives 0 to the shooter and 2 to the other seat. A visit without foul or points keeps the turn
// and the bonus as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnookerScoringTest,
    ::testing::Values(
        SnookerCase{"LegalVisitScoresTheShooter", false, -1, 5, false, false, 0, 5, 0, false},
        SnookerCase{"PottedRedEarnsTheBonus", false, -1, 1, true, false, 0, 1, 0, true},
        SnookerCase{"WithdrawnBonus", false, -1, 1, true, true, 0, 1, 0, false},
        SnookerCase{"NothingPottedScoresNothing", false, 0, 0, false, false, 0, 0, 0, true},
        SnookerCase{"FoulOfTheFirstKindGivesOnePoint", true, 1, 0, true, false, 1, 0, 1, false},
        SnookerCase{"FoulOfTheSecondKindGivesTwoPoints", true, 2, 3, false, false, 1, 0, 2, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// ---------------------------------------------------------------- snooker game-over test

struct EndCase {
    const char* label;
    // True once the reds are gone; until then the match cannot end on points.
    bool libertad;
    int p1, p2;
    // Colours still on the table, bit 0 yellow (2 points) to bit 5 black (7 points).
    unsigned coloursLeft;
    bool english;
    // Seat of the winner, or -1 when the match must go on, in which case the message is not looked
    // at.
    int expectWinner;
    const char* expectMessage;
};

class SnookerEndTest : public RefereeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SnookerEndTest, MatchEndsOnceTheColoursCannotCloseTheGap) {
    const EndCase& c = GetParam();
    RunState::of(engine).isUk = c.english;
    open<PoolGameScriptSnooker>(SceneIndex::Snooker, 2, TableDef::snooker());
    Scripted<PoolGameScriptSnooker>& r = referee<PoolGameScriptSnooker>();
    // The order must match the bits of coloursLeft, yellow at bit 0 up to black at bit 5.
    bool* flags[] = {&r.yellowBallPocket, &r.greenBallPocket,  &r.brownBallPocket,
                     &r.blueBallPocket,   &r.purpleBallPocket, &r.blackBallPocket};
    // The flags say "potted", so they are the inverse of the bits: 0u marks all six as potted, 1u
    // leaves only yellow on the table.
    for (unsigned i = 0; i < 6; ++i) *flags[i] = (c.coloursLeft & (1u << i)) == 0;
    r.libertad = c.libertad;
    // Set after open(), because the referee's start zeroes both scores.
    match().puntosP1 = c.p1;
    match().puntosP2 = c.p2;

    fire();
    // Two frames are enough for the referee to see the score, and too few for the ball to come to
    // rest.
    run(2 * kFrame);
    if (c.expectWinner < 0) {
        EXPECT_TRUE(hub.gameOvers.empty());
        // The match goes on, so within three seconds the ordinary hand-over must follow with
        // exactly one card.
        const std::size_t cards = hub.titleCards.size();
        run(3);
        EXPECT_TRUE(hub.gameOvers.empty());
        EXPECT_EQ(hub.titleCards.size(), cards + 1);
        EXPECT_EQ(match().winner, -1);
        return;
    }
    // Decided at once, with the cue ball still rolling.
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_TRUE(cue()->isRolling());
    EXPECT_EQ(hub.gameOvers[0].text, c.expectMessage);
    EXPECT_EQ(match().winner, c.expectWinner);
    EXPECT_TRUE(r.m_gameover);
    // The shot cycle is frozen: no judgement and no hand-over follow.
    const std::size_t cards = hub.titleCards.size();
    // Long enough for the ball to stop and a hand-over to follow if the referee were still
    // running.
    run(4);
    EXPECT_EQ(hub.titleCards.size(), cards);
    EXPECT_EQ(r.judgements, 0);
    EXPECT_EQ(hub.gameOvers.size(), 1u);
}

// The match ends only if the gap is greater than the points left. With yellow left (2 points), 0
// to 3 ends it and 2 to 0 does not. At 4 to 4 with nothing left the gap of 0 is not greater than
// 0, so it goes on, and a lead of 30 does not count while reds remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnookerEndTest,
    ::testing::Values(EndCase{"FirstSeatOutOfReach", true, 10, 0, 0u, true, 0, "Player 1: Wins!"},
                      EndCase{"SecondSeatOutOfReachInSpanish", true, 0, 3, 1u, false, 1,
                              "Player 2: ¡GANA!"},
                      EndCase{"GapEqualToTheColoursLeftGoesOn", true, 2, 0, 1u, true, -1, ""},
                      EndCase{"EqualScoresNeverEnd", true, 4, 4, 0u, true, -1, ""},
                      EndCase{"RedsLeftNeverEnd", false, 30, 0, 0u, true, -1, ""}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// ---------------------------------------------------------------- three-cushion and nine-ball

struct PolicyCase {
    const char* label;
    // Selects the rule set as well as the scene.
    int scene;
    bool foul;
    int pocketed;
    bool whitePocketed;
    int expectTurn;
};

class TurnPolicyTest : public RefereeTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(TurnPolicyTest, RuleSetDecidesWhenTheTurnPasses) {
    const PolicyCase& c = GetParam();
    // The rule set is a template argument and has to be chosen by a branch. After that the test
    // goes through anyReferee() and script(), which do not depend on the type.
    if (c.scene == SceneIndex::ThreeCushion)
        open<PoolGameScript3Bandas>(c.scene, 2);
    else
        open<PoolGameScript9Ball>(c.scene, 2);
    WhiteBall* white = cue();
    // Copied before the shot, because the ball is moved further down.
    const Vec3 spot = white->transform().position();
    script().verdictFoul = c.foul;
    const std::size_t cards = hub.titleCards.size();
    // Fired directly and not through shot(), since the pocketed cue ball has to be set up between
    // firing and waiting.
    fire(c.pocketed);
    if (c.whitePocketed) {
        // The drop is imitated by hand: the flag the referee reads is raised and the ball is put
        // elsewhere, so its return can be measured.
        anyReferee().m_whiteEnteredPocket = true;
        white->transform().setPosition(Vec3(-5, -2.3f, 1));
    }
    // The frame limit keeps a hand-over that never comes from hanging the test; the assertion
    // after the loop reports it.
    for (int i = 0; i < 400 && hub.titleCards.size() == cards; ++i) engine.frame(kFrame);
    ASSERT_EQ(hub.titleCards.size(), cards + 1);
    EXPECT_EQ(anyReferee().m_playerTurn, c.expectTurn);
    if (c.whitePocketed) {
        // The flag must be cleared with the hand-over, or the next shot would count as a pocketed
        // cue ball too.
        EXPECT_FALSE(anyReferee().m_whiteEnteredPocket);
        EXPECT_LT(platform::distance(cue()->transform().position(), spot), 0.01f);
    }
}

// A clean shot with nothing potted keeps the turn in the carom game but passes it in nine-ball.
// There one potted ball keeps it, unless the cue ball dropped as well or the shot was a foul, even
// with 2 potted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnPolicyTest,
    ::testing::Values(PolicyCase{"CaromFoulPasses", 6, true, 0, false, 1},
                      PolicyCase{"CaromCleanShotStays", 6, false, 0, false, 0},
                      PolicyCase{"NothingPocketedPasses", 20, false, 0, false, 1},
                      PolicyCase{"PocketedBallStays", 20, false, 1, false, 0},
                      PolicyCase{"PocketedCueBallPasses", 20, false, 1, true, 1},
                      PolicyCase{"FoulPasses", 20, true, 2, false, 1}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// ---------------------------------------------------------------- the hand-over

struct TitleCase {
    // Selects the language of the card through RunState's isUk.
    bool english;
    bool foul;
    int tipoFalta;
    const char* expect;
};

class TitleCardTest : public RefereeTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleCardTest, EveryHandOverNamesThePlayer) {
    const TitleCase& c = GetParam();
    RunState::of(engine).isUk = c.english;
    open(SceneIndex::EightBallRace, 2);
    ASSERT_TRUE(shot(c.foul, c.tipoFalta));
    EXPECT_EQ(hub.titleCards.back().text, c.expect);
}

// A clean shot keeps seat 0 and a foul passes to seat 1, so both player names are seen in both
// languages.
INSTANTIATE_TEST_SUITE_P(Cases, TitleCardTest,
                         ::testing::Values(TitleCase{true, false, -1, "Player 1: TURN!"},
                                           TitleCase{true, true, 1, "Player 2: TURN!"},
                                           TitleCase{false, false, -1, "Player 1: SU TURNO"},
                                           TitleCase{false, true, 1, "Player 2: SU TURNO"}));

TEST_F(RefereeTest, HandOverWaitsTwoSecondsAfterAFoulOnly) {
    open(SceneIndex::EightBallRace, 2);
    ASSERT_TRUE(shot(false, -1));
    ASSERT_EQ(hub.ballStops.size(), 1u);
    // After a clean shot the card follows one frame after the balls have stopped.
    EXPECT_NEAR(hub.titleCards.back().time - hub.ballStops.back(), kFrame, 1e-4);
    EXPECT_TRUE(hub.fouls.empty());

    ASSERT_TRUE(shot(true, 1));
    ASSERT_EQ(hub.ballStops.size(), 2u);
    const double wait = hub.titleCards.back().time - hub.ballStops.back();
    // The wait may run over by up to one frame, since it can only end on a frame. The small margin
    // absorbs rounding in the summed frame times.
    EXPECT_GE(wait, 2.0 - 1e-4);
    EXPECT_LE(wait, 2.0 + kFrame + 1e-4);
    ASSERT_EQ(hub.fouls.size(), 1u);
    EXPECT_EQ(hub.fouls[0].text, "");
    // The foul is announced as the balls stop, before the two-second wait and not after it.
    EXPECT_NEAR(hub.fouls[0].time, hub.ballStops.back(), 1e-9);
}

TEST_F(RefereeTest, DisablingTheRefereeStopsThePendingHandOver) {
    open(SceneIndex::EightBallRace, 2);
    // A foul opens the two-second wait, which gives the test a pending hand-over to interrupt.
    referee().verdictFoul = true;
    const std::size_t cards = hub.titleCards.size();
    fire();
    for (int i = 0; i < 200 && hub.ballStops.empty(); ++i) engine.frame(kFrame);
    ASSERT_EQ(hub.ballStops.size(), 1u);
    // Makes sure the hand-over is really pending; otherwise the missing card below would prove
    // nothing.
    ASSERT_TRUE(referee().m_turnChange);
    referee().setEnabled(false);
    run(3);
    EXPECT_EQ(hub.titleCards.size(), cards);
    // Enabling the referee again must not pick up the interrupted hand-over: it is dropped, not
    // paused.
    referee().setEnabled(true);
    run(3);
    EXPECT_EQ(hub.titleCards.size(), cards);
}

struct CueBallFoulCase {
    const char* label;
    bool foul;
    bool touchedABall;
    // Expected on the cue ball itself; the flag on the player follows the verdict alone.
    bool expectFoulFlag;
};

class CueBallHandOverTest : public RefereeTest,
                            public ::testing::WithParamInterface<CueBallFoulCase> {};

TEST_P(CueBallHandOverTest, CueBallGetsTheFoulUnlessItTouchedABall) {
    const CueBallFoulCase& c = GetParam();
    open(SceneIndex::EightBallRace, 2);
    WhiteBall* white = cue();
    // Starts with the opposite of the expected value, so the hand-over has to write the flag in
    // each row.
    white->foul = !c.expectFoulFlag;
    referee().verdictFoul = c.foul;
    const std::size_t cards = hub.titleCards.size();
    fire();
    // Set while the shot is under way, in place of a real contact, which a ball fired without
    // impulse does not make.
    white->m_hitBall = c.touchedABall;
    for (int i = 0; i < 400 && hub.titleCards.size() == cards; ++i) engine.frame(kFrame);
    ASSERT_EQ(hub.titleCards.size(), cards + 1);
    EXPECT_EQ(referee().m_whiteBall.get(), white);
    EXPECT_TRUE(white->gameObject().activeInHierarchy());
    EXPECT_EQ(white->foul, c.expectFoulFlag);
    // The touch mark belongs to one shot and has to be gone before the next one.
    EXPECT_FALSE(white->m_hitBall);
    // A foul after a touch shows the difference: the cue ball's flag is false while the player now
    // at the table still has it set.
    EXPECT_EQ(referee().m_currentPlayer->foul, c.foul);
}

INSTANTIATE_TEST_SUITE_P(Cases, CueBallHandOverTest,
                         ::testing::Values(CueBallFoulCase{"FoulTouchingNothing", true, false,
                                                           true},
                                           CueBallFoulCase{"FoulAfterATouch", true, true, false},
                                           CueBallFoulCase{"CleanShot", false, false, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(RefereeTest, AimLineIsShownToHumansOnly) {
    // This template differs from the human one in the player's name only, so the name is what must
    // make the referee hide the line.
    addPlayerTemplate("HumanPlayer2", 1, "Computer AI");
    open(SceneIndex::EightBallRace, 2);
    platform::LineRenderer* line = referee().pb->lineRenderer.get();
    ASSERT_NE(line, nullptr);
    // Each foul passes the turn, first to the computer and then back to the human, so the line is
    // seen going off and on again.
    ASSERT_TRUE(shot(true, 1));
    EXPECT_EQ(referee().m_playerTurn, 1);
    EXPECT_FALSE(line->enabled());
    ASSERT_TRUE(shot(true, 1));
    EXPECT_EQ(referee().m_playerTurn, 0);
    EXPECT_TRUE(line->enabled());
    // The cue ball and the cue stay with the table through both hand-overs.
    EXPECT_TRUE(cue()->gameObject().activeInHierarchy());
    EXPECT_TRUE(referee().pb->gameObject().activeInHierarchy());
}

// The break restriction on the cue ball holds until one shot has been judged, whatever that shot
// achieved.
TEST_F(RefereeTest, FirstJudgedShotClearsTheBreakArea) {
    open(SceneIndex::EightBallRace, 2);
    Constraint* constraint = cue()->getComponent<Constraint>();
    ASSERT_EQ(referee().ct.get(), constraint);
    EXPECT_TRUE(constraint->turnoInicial);
    ASSERT_TRUE(shot(false, 0));
    EXPECT_FALSE(constraint->turnoInicial);
    constraint->turnoInicial = true;  // only the first judgement writes it
    ASSERT_TRUE(shot(false, 0));
    EXPECT_TRUE(constraint->turnoInicial);
    // Both shots are counted, so the counter can tell the first judgement from later ones.
    EXPECT_EQ(referee().m_turnCounter, 2);
}

// Whatever the rule set makes of it, a cue ball that drops goes back on its spot after the shot
// and is handed over there, on the table again.
TEST_F(RefereeTest, PocketedCueBallIsPutBackOnItsSpot) {
    open(SceneIndex::EightBallRace, 2);
    WhiteBall* white = cue();
    const Vec3 spot = white->transform().position();
    const std::size_t cards = hub.titleCards.size();
    fire();
    // The ball is placed in a pocket's box and no flag is set by hand, so the table's own pocket
    // detection has to notice it.
    white->transform().setPosition(TableDef::eightBall().pockets[2].boxCenter);
    for (int i = 0; i < 400 && hub.titleCards.size() == cards; ++i) engine.frame(kFrame);
    ASSERT_EQ(hub.titleCards.size(), cards + 1);
    // The ball keeps its pocketed mark through the hand-over, while the referee's own flag is
    // already cleared.
    EXPECT_TRUE(white->pocketed);
    EXPECT_FALSE(referee().m_whiteEnteredPocket);
    EXPECT_LT(platform::distance(white->transform().position(), spot), 0.01f);
    // The collider has to be on again, or the ball would lie on its spot without touching
    // anything.
    EXPECT_TRUE(white->sphereCollider->enabled());
}

TEST_F(RefereeTest, MatchWithoutPlayersStillJudgesShots) {
    // Stores zero humans, so the spawner creates nobody and the referee has to run without a
    // current player.
    open(SceneIndex::EightBallRace, 0);
    EXPECT_TRUE(referee().m_players.empty());
    EXPECT_TRUE(engine.log().contains("no player"));
    fire();
    run(2);
    EXPECT_EQ(referee().judgements, 1);
    EXPECT_EQ(hub.ballStops.size(), 1u);
    // With nobody to hand the table to, no card appears, though the shot was judged once and the
    // ball stop announced.
    EXPECT_TRUE(hub.titleCards.empty());
    EXPECT_TRUE(cue()->gameObject().activeInHierarchy());
    // The cycle rests in this state instead of going through a hand-over.
    EXPECT_EQ(referee().m_state, PoolGameScript::State::DONE_ROLLING);
}

// ---------------------------------------------------------------- start and game start

TEST_F(RefereeTest, StartResetsTheScoreButNotTheBreakFlag) {
    // Set before the scene opens, to show that start leaves this run-wide flag alone.
    RunState::of(engine).sacarBolaBlanca = false;
    open<PoolGameScriptSnooker>(SceneIndex::Snooker, 2, TableDef::snooker(),
                                [](platform::Scene& s) {
                                    // An old score is planted before the components start; without
                                    // it the zero checks would pass on default values.
                                    MatchContext& m = MatchContext::of(s);
                                    m.puntosP1 = 7;
                                    m.puntosP2 = 3;
                                    m.winner = 1;
                                });
    EXPECT_EQ(match().puntosP1, 0);
    EXPECT_EQ(match().puntosP2, 0);
    EXPECT_EQ(match().winner, -1);
    EXPECT_FALSE(RunState::of(engine).sacarBolaBlanca);

    Scripted<PoolGameScriptSnooker>& r = referee<PoolGameScriptSnooker>();
    EXPECT_TRUE(MatchContext::of(engine.activeScene()).game == PoolGameScriptSnooker::kGame);
    EXPECT_EQ(r.m_whiteBall.get(), cue());
    EXPECT_EQ(r.m_balls.size(), engine.findObjectsOfType<PoolBall>().size());
    for (const auto& b : r.m_balls) EXPECT_FLOAT_EQ(b->minSpeed, 0.2f);
    using S = PoolBall::BallSnookerType;
    const std::pair<int, S> colours[] = {{r.yellowIndex, S::YELLOW}, {r.greenIndex, S::GREEN},
                                         {r.brownIndex, S::BROWN},   {r.blueIndex, S::BLUE},
                                         {r.purpleIndex, S::PURPLE}, {r.blackIndex, S::BLACK}};
    for (const auto& [index, colour] : colours) {
        // Checked before the cast below, which would turn a negative index into a huge one.
        ASSERT_GE(index, 0);
        EXPECT_EQ(r.m_balls[std::size_t(index)]->ballSnookerType, colour);
    }
    // All six colours are on the table: 2 + 3 + 4 + 5 + 6 + 7 = 27.
    EXPECT_EQ(r.TotalPuntosPosibles(), 27);
}

TEST_F(RefereeTest, GameStartSeatsPlayersByIndexAndGivesSeatZeroTheTurn) {
    // The second seat's template is made first, so the scene finds it first.
    engine.templates().add("HumanPlayer1", [](platform::Scene& s) -> platform::GameObject& {
        // The seats are swapped against the template numbers: "HumanPlayer1" takes seat 1 here and
        // "HumanPlayer2" seat 0 below.
        platform::GameObject& o = s.createObject("Second");
        auto& p = o.addComponent<BasePlayer>();
        p.playerIndex = 1;
        p.playerName = "Second";
        return o;
    });
    addPlayerTemplate("HumanPlayer2", 0, "First");
    open(SceneIndex::EightBallRace, 2);
    ScriptedReferee& r = referee();
    ASSERT_EQ(r.m_players.size(), 2u);
    // The referee's list is ordered by playerIndex, so positions in it can serve as seat numbers
    // whatever the order of creation.
    EXPECT_EQ(r.m_players[0]->playerName, "First");
    EXPECT_EQ(r.m_players[1]->playerName, "Second");
    EXPECT_EQ(r.m_currentPlayer.get(), r.m_players[0].get());
    ASSERT_FALSE(hub.turns.empty());
    // The first turn announced is checked, not the latest, so a wrong opening turn put right later
    // would still fail.
    EXPECT_EQ(hub.turns.front(), 0);
    EXPECT_EQ(hub.gameStarts, 1);
    EXPECT_TRUE(matchHub().isMyTurn(0));
    EXPECT_FALSE(matchHub().isMyTurn(1));
}

struct RespotCase {
    const char* label;
    // False while reds remain, which is when a potted colour has to come back.
    bool libertad;
    bool expectBack;
};

class RespotTest : public RefereeTest, public ::testing::WithParamInterface<RespotCase> {};

TEST_P(RespotTest, PottedColourReturnsToItsSpotUntilTheRedsAreGone) {
    const RespotCase& c = GetParam();
    open<PoolGameScriptSnooker>(SceneIndex::Snooker, 2, TableDef::snooker());
    Scripted<PoolGameScriptSnooker>& r = referee<PoolGameScriptSnooker>();
    PoolBall* yellow = r.m_balls[std::size_t(r.yellowIndex)].get();
    const Vec3 spot = yellow->transform().position();
    const Vec3 away(-3, -2.3f, 2);
    // Potting is imitated: the ball is moved off its spot and its flag raised by hand, with no
    // pocket involved.
    yellow->transform().setPosition(away);
    r.yellowBallPocket = true;
    r.libertad = c.libertad;
    ASSERT_TRUE(shot(false, 0));
    const Vec3 now = yellow->transform().position();
    // The margin lets the ball settle a little; the two places are much further apart than that.
    EXPECT_LT(platform::distance(now, c.expectBack ? spot : away), 0.05f);
    // The flag goes back to false together with the ball. Once the reds are gone it stays set, so
    // the colour no longer counts among the points still to be won.
    EXPECT_EQ(r.yellowBallPocket, !c.expectBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, RespotTest,
                         ::testing::Values(RespotCase{"RedsLeft", false, true},
                                           RespotCase{"RedsGone", true, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace
