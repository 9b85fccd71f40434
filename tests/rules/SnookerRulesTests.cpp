// Snooker in its real scene: the judgement of each kind of shot, the scores it gives, the
// colours it re-spots, the end of the frame in free play, and a whole frame played to its end.

#include <optional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "common/RuleText.h"
#include "common/SceneIndex.h"
#include "rules/PoolGameScriptSnooker.h"

namespace {

using Colour = PoolBall::BallSnookerType;

// The wording is compared character by character with the cards the hub announces, English first
// and Spanish second. This card stands for a shot that keeps the shooter at the table.
const RuleText kGreat{"GREAT!", "¡GENIAL!"};
// Replaces the praise when a legal red drops in the same shot: the red's point is lost and the
// opponent gets 1.
const RuleText kCueBallPotted{"FOUL - White ball pocketed. -1 point",
                              "FALTA - Bola blanca metida. -1 punto."};
// Given when the first ball met is a colour while reds remain and the shooter holds no bonus.
const RuleText kWrongTouched{"FOUL - Wrong ball touched. -1 point",
                             "FALTA - Golpeada bola erronea. -1 punto"};
// Not given in free play, where a shot that meets nothing ends with the plain turn card and no
// points.
const RuleText kNoBallTouched{"FOUL - No toched any ball. -1 point",
                              "FALTA - No hemos dado a ninguna bola. -1 punto"};
// The one card here whose foul is worth 2 points to the opponent; the others give 1.
const RuleText kWrongPotted{"FOUL - Wrong ball pocketed. -2 points",
                            "FALTA - Bola mala metida. -2 puntos"};
// Ends a visit without a foul: neither score changes, but the turn passes.
const RuleText kTurnDone{"Turn Done.", "Fin del turno!"};

// Two ways of playing a shot meet here. The case tables report touches and pots to the referee for
// a shot fired in place, which allows combinations that are hard to strike. The longer tests send
// the cue ball off for real through potIntoTheCorner. Both rely on the helpers below to bring the
// frame to a late stage without playing it from the break.
class SnookerTest : public GameSceneFixture {
protected:
    // The result of the search is dereferenced at once, so the snooker scene must be open before
    // this is called.
    PoolGameScriptSnooker& rules() { return *engine.findObjectOfType<PoolGameScriptSnooker>(); }
    // Searches inactive balls too, because tests ask for colours that have already been taken off
    // the table. The cue ball is skipped so that its own type field cannot match.
    PoolBall& colour(Colour c) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>(true))
            if (b->ballSnookerType == c && !b->isCueBall()) return *b;
        // A reference must be returned, so a type no ball has yields the cue ball. A test that
        // gets it by mistake fails on its position or score checks, not here.
        return cue();
    }
    // Gives the referee's own "potted" flag by reference, so that downForGood can set it and the
    // shot tests can read it.
    bool& potted(Colour c) {
        PoolGameScriptSnooker& r = rules();
        switch (c) {
            case Colour::YELLOW:
                return r.yellowBallPocket;
            case Colour::GREEN:
                return r.greenBallPocket;
            case Colour::BROWN:
                return r.brownBallPocket;
            case Colour::BLUE:
                return r.blueBallPocket;
            case Colour::PURPLE:
                return r.purpleBallPocket;
            default:
                // Black ends up here, and so would RED, which has no flag of its own: ask for
                // colours only.
                return r.blackBallPocket;
        }
    }
    // Leaves `reds` reds on the table, as if the others had been potted; none left is free play.
    void redsLeft(int reds) {
        // Reds are Ball1 to Ball15 and the highest numbers go first. With 1 left, Ball2 to Ball15
        // are destroyed and Ball1 stays for the test to pot. Call this once on a freshly opened
        // scene, since each ball looked up must still exist.
        for (int n = reds + 1; n <= 15; ++n)
            engine.destroy(ball("Ball" + std::to_string(n))->gameObject());
        // The referee keeps its own count of reds, so it has to be brought in line with the balls
        // destroyed above.
        rules().totalRedBall = reds;
        if (reds == 0) {
            // Free play is held in three places, the referee and both seats. All are set, as the
            // shot that normally switches them was not played.
            rules().libertad = true;
            for (int s : {0, 1}) seat(s)->libertadSnooker = true;
        }
        // One frame passes before any shot, so that the scene has been updated once with the reds
        // gone.
        run(kFrame);
    }
    // A colour potted earlier in free play: down and off the table.
    void downForGood(Colour c) {
        // Three things mark a colour as gone: the referee's flag, the ball's own mark and the
        // inactive object. Setting only some of them would leave the points still to be won at
        // odds with the balls on the table.
        potted(c) = true;
        colour(c).pocketed = true;
        colour(c).gameObject().setActive(false);
    }
    // A real pot: the ball close before the bottom-left corner pocket, the cue ball behind it
    // on the same diagonal, struck softly into the pocket.
    bool potIntoTheCorner(PoolBall& b) {
        // s is 1/√2, the x and z share of one unit along the diagonal, and (x0, z0) is the point
        // aimed at. The object ball lies 0.6 from it, near (-12.88, -2.48), and the cue ball 1.3
        // from it, near (-12.38, -1.98). Both are on one line with their centres 0.7 apart, so the
        // hit is full.
        constexpr float s = 0.70710678f, x0 = -13.3f, z0 = -2.9f;
        place(cue(), x0 + 1.3f * s, z0 + 1.3f * s);
        place(b, x0 + 0.6f * s, z0 + 0.6f * s);
        strikeTowards(x0, z0, 2.0f);
        // True says only that the shot came to its end, not that the ball dropped. Callers check
        // the score or the pocketed list as well.
        return finishShot();
    }
};

// ---------------------------------------------------------------- one shot, judged

enum class Spot { Untouched, Respotted, OffTheTable };

// One row of the judgement table. Seat 0 shoots from level scores of 0, and the fields after
// `cueBallPotted` are what must hold once the shot is over.
struct SnookerCase {
    const char* label;
    // 15 is the full rack, 1 makes a potted red the last one, and 0 is free play.
    int reds;
    // Whether seat 0 starts the shot with the right to play a colour, as after potting a red.
    bool bonus;
    // The first ball the cue ball touched; none when it touched nothing.
    std::optional<Colour> first;
    // Reported in this order. Each RED is the same Ball1, so a row can hold one red at most. When
    // `colour` is not Untouched, the last entry must be a colour.
    std::vector<Colour> pots;
    bool cueBallPotted;
    // The full list in order: a card too many fails the row just as a missing one does.
    std::vector<RuleText> cards;
    int p1, p2;
    // 0 when the shooter goes on, 1 when the table is handed over.
    int nextTurn;
    bool bonusAfter;
    // Where the last colour potted ends.
    Spot colour;
    // Makes the test framework print the label for a failed case in place of the raw contents of
    // the struct.
    friend void PrintTo(const SnookerCase& c, std::ostream* os) { *os << c.label; }
};

// The parameter pairs a case with a language, true for English, so each judgement is checked for
// its wording in both.
class SnookerShotTest : public SnookerTest,
                        public ::testing::WithParamInterface<std::tuple<SnookerCase, bool>> {};

// Sets up the stage of the frame, reports one shot by hand and compares everything the judgement
// touches: cards, scores, turn, bonus, the cue ball's state and the fate of the last colour
// potted.
TEST_P(SnookerShotTest, JudgementScoresAndHandsOver) {
    const auto& [c, english] = GetParam();
    // Set before the scene opens, so that whatever reads the language while the scene starts
    // already finds the right one.
    runState().isUk = english;
    open(SceneIndex::Snooker);
    redsLeft(c.reds);
    // The bonus belongs to the seat, not to the referee, and seat 0 is the one that shoots.
    seat(0)->bonusBall = c.bonus;
    PoolBall& red = *ball("Ball1");
    // A potted colour leaves its spot, as into a pocket.
    for (Colour p : c.pots)
        if (p != Colour::RED) place(colour(p), -5.0f, -2.5f);

    // Marks the place after the set-up, so only cards raised by this shot are compared.
    const std::size_t cards = hub.titleCards.size();
    fireInPlace();
    // The first contact is reported ahead of the pots, as the judgement depends on which ball was
    // met first. With no value nothing is reported, and that is the "no ball touched" case.
    if (c.first) touch(*c.first == Colour::RED ? red : colour(*c.first));
    for (Colour p : c.pots) pot(p == Colour::RED ? red : colour(p));
    // The cue ball goes down last, after the pots that it may spoil.
    if (c.cueBallPotted) pot(cue());
    ASSERT_TRUE(finishShot());

    std::vector<std::string> expected;
    for (const RuleText& t : c.cards) expected.push_back(english ? t.english : t.spanish);
    EXPECT_EQ(cardsSince(cards), expected);
    EXPECT_EQ(match().puntosP1, c.p1);
    EXPECT_EQ(match().puntosP2, c.p2);
    // The referee's own turn and the last turn announced must agree, also when the shooter stays
    // on.
    EXPECT_EQ(referee().m_playerTurn, c.nextTurn);
    EXPECT_EQ(hub.turns.back(), c.nextTurn);
    EXPECT_EQ(seat(0)->bonusBall, c.bonusAfter);
    // The hub's foul event comes with each hand-over in these cases, the plain "Turn Done."
    // included, and not just with a penalty. That is why the count follows the turn and not the
    // card.
    EXPECT_EQ(hub.fouls.size(), c.nextTurn == 1 ? 1u : 0u);
    // After a scratch both the run state and the cue ball itself carry the mark, and the ball is
    // back on its initial spot. Without one, both marks must be off.
    EXPECT_EQ(runState().sacarBolaBlanca, c.cueBallPotted);
    EXPECT_EQ(cue().sacar, c.cueBallPotted);
    if (c.cueBallPotted) {
        EXPECT_LT(platform::distance(cue().transform().position(), cue().m_initalPos), 1e-3f);
    }
    if (c.colour != Spot::Untouched) {
        // Only the last colour potted is followed, which is enough because no row pots two.
        PoolBall& last = colour(c.pots.back());
        if (c.colour == Spot::Respotted) {
            EXPECT_TRUE(last.gameObject().activeSelf());
            EXPECT_LT(platform::distance(last.transform().position(), last.m_initalPos), 1e-3f);
            // A colour back on its spot must not stay flagged as potted, or the referee would
            // treat it as gone.
            EXPECT_FALSE(potted(c.pots.back()));
        } else {
            // In free play the colour stays down: the object is inactive and the flag remains set.
            EXPECT_FALSE(last.gameObject().activeSelf());
            EXPECT_TRUE(potted(c.pots.back()));
        }
    }
    // No row decides the frame. The widest lead is 7 to 0 after the last red and the purple, with
    // 21 points still on the table.
    EXPECT_TRUE(hub.gameOvers.empty());
}

using P = Colour;
// 14 cases in two languages make 28 tests. Points add up within a shot, so red and green with the
// bonus give 1 + 3 = 4. A foul wipes out the shooter's gain: red and yellow without the bonus
// leave 0 to 2. Two faults in one shot show two cards but cost a single point, as when nothing is
// touched and the cue ball drops.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnookerShotTest,
    ::testing::Combine(::testing::Values(SnookerCase{"RedEarnsItsPointAndTheBonus",
                                                     15,
                                                     false,
                                                     P::RED,
                                                     {P::RED},
                                                     false,
                                                     {kGreat},
                                                     1,
                                                     0,
                                                     0,
                                                     true,
                                                     Spot::Untouched},
                                         SnookerCase{"RedAndColourWithoutTheBonus",
                                                     15,
                                                     false,
                                                     P::RED,
                                                     {P::RED, P::YELLOW},
                                                     false,
                                                     {kWrongPotted},
                                                     0,
                                                     2,
                                                     1,
                                                     false,
                                                     Spot::Respotted},
                                         SnookerCase{"ColourWithTheBonusScoresAndTheBonusLapses",
                                                     15,
                                                     true,
                                                     P::BLUE,
                                                     {P::BLUE},
                                                     false,
                                                     {kGreat},
                                                     5,
                                                     0,
                                                     0,
                                                     false,
                                                     Spot::Respotted},
                                         SnookerCase{"RedAndColourWithTheBonusKeepIt",
                                                     15,
                                                     true,
                                                     P::RED,
                                                     {P::RED, P::GREEN},
                                                     false,
                                                     {kGreat},
                                                     4,
                                                     0,
                                                     0,
                                                     true,
                                                     Spot::Respotted},
                                         SnookerCase{"LastRedThenAColourInTheSameShot",
                                                     1,
                                                     false,
                                                     P::RED,
                                                     {P::RED, P::PURPLE},
                                                     false,
                                                     {kGreat},
                                                     7,
                                                     0,
                                                     0,
                                                     true,
                                                     Spot::OffTheTable},
                                         SnookerCase{"ColourInFreePlayStaysDown",
                                                     0,
                                                     false,
                                                     P::BROWN,
                                                     {P::BROWN},
                                                     false,
                                                     {kGreat},
                                                     4,
                                                     0,
                                                     0,
                                                     false,
                                                     Spot::OffTheTable},
                                         SnookerCase{"CueBallWithALegalRed",
                                                     15,
                                                     false,
                                                     P::RED,
                                                     {P::RED},
                                                     true,
                                                     {kCueBallPotted},
                                                     0,
                                                     1,
                                                     1,
                                                     false,
                                                     Spot::Untouched},
                                         SnookerCase{"ColourFirst",
                                                     15,
                                                     false,
                                                     P::BLUE,
                                                     {},
                                                     false,
                                                     {kWrongTouched},
                                                     0,
                                                     1,
                                                     1,
                                                     false,
                                                     Spot::Untouched},
                                         SnookerCase{"ColourFirstIsAFoulEvenWhenTheLastRedDrops",
                                                     1,
                                                     false,
                                                     P::BLACK,
                                                     {P::RED},
                                                     false,
                                                     {kWrongTouched},
                                                     0,
                                                     1,
                                                     1,
                                                     false,
                                                     Spot::Untouched},
                                         SnookerCase{"AnyBallFirstWithTheBonus",
                                                     15,
                                                     true,
                                                     P::YELLOW,
                                                     {},
                                                     false,
                                                     {kTurnDone},
                                                     0,
                                                     0,
                                                     1,
                                                     false,
                                                     Spot::Untouched},
                                         SnookerCase{"RedFirstAndNothingPotted",
                                                     15,
                                                     false,
                                                     P::RED,
                                                     {},
                                                     false,
                                                     {kTurnDone},
                                                     0,
                                                     0,
                                                     1,
                                                     false,
                                                     Spot::Untouched},
                                         SnookerCase{"NothingTouched",
                                                     15,
                                                     false,
                                                     std::nullopt,
                                                     {},
                                                     false,
                                                     {kNoBallTouched},
                                                     0,
                                                     1,
                                                     1,
                                                     false,
                                                     Spot::Untouched},
                                         SnookerCase{"NothingTouchedAndTheCueBallDown",
                                                     15,
                                                     false,
                                                     std::nullopt,
                                                     {},
                                                     true,
                                                     {kCueBallPotted, kNoBallTouched},
                                                     0,
                                                     1,
                                                     1,
                                                     false,
                                                     Spot::Untouched},
                                         SnookerCase{"NothingTouchedInFreePlayGivesNoPoints",
                                                     0,
                                                     false,
                                                     std::nullopt,
                                                     {},
                                                     false,
                                                     {kTurnDone},
                                                     0,
                                                     0,
                                                     1,
                                                     false,
                                                     Spot::Untouched}),
                       ::testing::Bool()),
    [](const auto& paramInfo) {
        // The language is part of the name because test names must be unique, and each label
        // occurs twice.
        return std::string(std::get<0>(paramInfo.param).label) +
               (std::get<1>(paramInfo.param) ? "English" : "Spanish");
    });

// The black is reported as potted twice within one shot, and the score must be 7, not 14. The
// bonus is set so that playing the black is legal and scores at all.
TEST_F(SnookerTest, ASecondReportOfTheSameColourDropCountsItOnce) {
    open(SceneIndex::Snooker);
    seat(0)->bonusBall = true;
    fireInPlace();
    touch(colour(Colour::BLACK));
    pot(colour(Colour::BLACK));
    pot(colour(Colour::BLACK));
    ASSERT_TRUE(finishShot());
    EXPECT_EQ(match().puntosP1, 7);
}

// Ball12 is a red in this scene, although its number lies above 8. Potting it must leave the group
// field of both seats at 0.
TEST_F(SnookerTest, APottedRedHandsOutNoPoolGroupsAndThePauseShowsNoPoolBalls) {
    open(SceneIndex::Snooker);
    fireInPlace();
    touch(*ball("Ball12"));
    pot(*ball("Ball12"));
    ASSERT_TRUE(finishShot());
    EXPECT_EQ(seat(0)->m_greaterThen8, 0);
    EXPECT_EQ(seat(1)->m_greaterThen8, 0);
    // A time scale of 0 pauses the game, and frames go on running so that the HUD can react to the
    // pause.
    engine.time().timeScale = 0;
    run(0.2f);
    // The HUD is up, its icon panel of pool balls is not.
    ASSERT_NE(engine.find("ScoreP1"), nullptr);
    EXPECT_EQ(engine.find("BallIcons"), nullptr);
}

// ---------------------------------------------------------------- the end of the frame

// Free play, the colours up to `down` gone: seat 0 plays its last shot of the case.
struct EndCase {
    const char* label;
    // Gone before the shot, so their values no longer count among the points still to be won.
    std::vector<Colour> down;
    int p1, p2;
    // What seat 0 pots, the colour struck first; the cue ball follows it when `foul`.
    Colour pots;
    bool foul;
    // -1: the frame goes on.
    int winner;
    // Scores after the shot. On a foul the potted colour earns nothing and the opponent gets 1.
    int finalP1, finalP2;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.label; }
};

class SnookerEndTest : public SnookerTest, public ::testing::WithParamInterface<EndCase> {};

// The frame ends only when the lead is greater than the points left. With the pink potted, 20 to 6
// is a gap of 14 against the black's 7 and ends it, while 13 to 6 is a gap of exactly 7 and does
// not. With the black down as well, any lead decides and level scores go on.
TEST_P(SnookerEndTest, FrameEndsOnTheShotAfterWhichTheColoursLeftCannotCloseTheGap) {
    const EndCase& c = GetParam();
    open(SceneIndex::Snooker);
    // Free play comes first: the colours are then taken away from a table that has no reds.
    redsLeft(0);
    for (Colour d : c.down) downForGood(d);
    // Scores are written straight into the match, so they need not be reachable by the colours
    // listed as gone.
    match().puntosP1 = c.p1;
    match().puntosP2 = c.p2;
    fireInPlace();
    touch(colour(c.pots));
    pot(colour(c.pots));
    if (c.foul) pot(cue());
    ASSERT_TRUE(finishShot());
    // The frame is decided on the scores after the shot, the pot that decides it included.
    EXPECT_EQ(match().puntosP1, c.finalP1);
    EXPECT_EQ(match().puntosP2, c.finalP2);
    // A negative winner means that the frame goes on. The test stops here, as there is no result
    // to compare.
    if (c.winner < 0) {
        EXPECT_TRUE(hub.gameOvers.empty());
        EXPECT_FALSE(referee().m_gameover);
        return;
    }
    // Stops the test when there is no announcement, since the next line reads the first entry.
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(hub.gameOvers[0].text, c.winner == 0 ? "Player 1: Wins!" : "Player 2: Wins!");
    EXPECT_EQ(match().winner, c.winner);
}

// Leaves the pink and the black, 6 + 7 = 13 points.
const std::vector<Colour> kUpToBlue{Colour::YELLOW, Colour::GREEN, Colour::BROWN, Colour::BLUE};
const std::vector<Colour> kAllButBlack{Colour::YELLOW, Colour::GREEN, Colour::BROWN, Colour::BLUE,
                                       Colour::PURPLE};

// In the foul case the black's 7 points are not given and the opponent's 12 becomes 13. In the
// level case 5 + 7 meets 12, and nobody wins.
INSTANTIATE_TEST_SUITE_P(Cases, SnookerEndTest,
                         ::testing::Values(EndCase{"PinkPutsTheFrameOutOfReach", kUpToBlue, 14, 6,
                                                   Colour::PURPLE, false, 0, 20, 6},
                                           EndCase{"PinkLeavesTheBlackToDecide", kUpToBlue, 7, 6,
                                                   Colour::PURPLE, false, -1, 13, 6},
                                           EndCase{"TrailingPlayerWinsOnTheBlack", kAllButBlack, 6,
                                                   12, Colour::BLACK, false, 0, 13, 12},
                                           EndCase{"FoulOnTheBlackGivesTheFrameAway", kAllButBlack,
                                                   6, 12, Colour::BLACK, true, 1, 6, 13},
                                           EndCase{"LevelAfterTheBlackGoesOn", kAllButBlack, 5, 12,
                                                   Colour::BLACK, false, -1, 12, 12}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// After the red the score is 1 to 60. The six colours together are worth 27 and cannot close a gap
// of 59, yet the frame goes on because Ball2 is still up.
TEST_F(SnookerTest, NoEndWhileARedRemainsWhateverTheGap) {
    open(SceneIndex::Snooker);
    redsLeft(2);
    match().puntosP2 = 60;
    fireInPlace();
    touch(*ball("Ball1"));
    pot(*ball("Ball1"));
    ASSERT_TRUE(finishShot());
    EXPECT_TRUE(hub.gameOvers.empty());
    EXPECT_EQ(match().puntosP1, 1);
}

// The black makes it 2 + 7 = 9 all with nothing left to pot. Real shots are used, since the black
// has to drop, return to its spot and be playable again.
TEST_F(SnookerTest, LevelScoresWithTheTableClearedBringTheBlackBackForADecider) {
    open(SceneIndex::Snooker);
    redsLeft(0);
    for (Colour d : kAllButBlack) downForGood(d);
    match().puntosP1 = 2;
    match().puntosP2 = 9;
    PoolBall& black = colour(Colour::BLACK);
    ASSERT_TRUE(potIntoTheCorner(black));
    ASSERT_EQ(match().puntosP1, 9);
    // The shooter goes on after a pot: a miss hands the table over.
    place(cue(), -8.0f, -2.0f);
    // A soft shot straight at the near cushion, meeting no ball. In free play this costs no
    // points, so the scores stay level at 9.
    strikeTowards(-8.0f, -2.9f, 1.0f);
    ASSERT_TRUE(finishShot());
    ASSERT_TRUE(black.gameObject().activeSelf());
    EXPECT_LT(platform::distance(black.transform().position(), black.m_initalPos), 1e-3f);
    // The black's 7 count again as points to be won, so the referee's flag was reset along with
    // the ball.
    EXPECT_EQ(rules().TotalPuntosPosibles(), 7);
    // Back in play: the next player pots it and wins.
    ASSERT_EQ(referee().m_playerTurn, 1);
    // Now seat 1 shoots: 9 + 7 = 16 against 9, with no points left, ends the frame.
    ASSERT_TRUE(potIntoTheCorner(black));
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(hub.gameOvers[0].text, "Player 2: Wins!");
    EXPECT_EQ(match().puntosP2, 16);
    EXPECT_EQ(match().winner, 1);
}

// ---------------------------------------------------------------- a whole frame

// The last red and then the colours, potted by real shots; one miss hands the table over.
TEST_F(SnookerTest, WholeFrameInSpanishEndsWithTheWinnerAndScoresThatAgreeWithThePots) {
    // Switched to Spanish before the scene opens; the cards and the result below are expected in
    // that language.
    runState().isUk = false;
    open(SceneIndex::Snooker);
    redsLeft(1);
    int scores[2] = {0, 0};
    // Plays one pot for the given seat and keeps a tally of its own beside the match's. A failed
    // ASSERT leaves only this lambda, not the test, so later pots still run after a failure.
    auto potted = [&](PoolBall& b, int shooter) {
        ASSERT_EQ(referee().m_playerTurn, shooter);
        const std::size_t before = pocketed().size();
        // Read before the shot, as the ball may no longer exist afterwards.
        const int value = PoolGameScriptSnooker::value(b.ballSnookerType);
        // A potted red is gone after the shot.
        const std::string name = b.gameObject().name();
        ASSERT_TRUE(potIntoTheCorner(b));
        // Exactly one ball more than before: the cue ball must not have followed the object ball
        // in.
        ASSERT_EQ(pocketed().size(), before + 1);
        EXPECT_EQ(pocketed().back(), name);
        scores[shooter] += value;
        EXPECT_EQ(match().puntosP1, scores[0]);
        EXPECT_EQ(match().puntosP2, scores[1]);
    };
    potted(*ball("Ball1"), 0);
    // Potting the last red switches free play on by itself, which redsLeft had to imitate for the
    // other tests.
    EXPECT_TRUE(rules().libertad);
    // The yellow follows the last red but already stays down, as free play has begun. Seat 0 now
    // has 1 + 2 = 3.
    potted(colour(Colour::YELLOW), 0);
    // A shot into the near cushion that meets no ball: the visit ends.
    place(cue(), -8.0f, -2.0f);
    // The cue ball meets only the cushion, so seat 1 takes over with the score unchanged.
    strikeTowards(-8.0f, -2.9f, 1.0f);
    ASSERT_TRUE(finishShot());
    EXPECT_EQ(referee().m_playerTurn, 1);
    // 3 + 4 + 5 gives seat 1 12 points to 3. A lead of 9 is within the 13 left on the pink and the
    // black, so the frame is still open.
    for (Colour c : {Colour::GREEN, Colour::BROWN, Colour::BLUE}) potted(colour(c), 1);
    EXPECT_TRUE(hub.gameOvers.empty());
    // 18 to 3 with only the black's 7 left.
    potted(colour(Colour::PURPLE), 1);

    // The pink makes the lead 15 with 7 points left, and the result is announced just once.
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(hub.gameOvers[0].text, "Player 2: ¡GANA!");
    EXPECT_EQ(match().winner, 1);
    EXPECT_EQ(match().puntosP1, 3);
    EXPECT_EQ(match().puntosP2, 18);
    // Counted from the very first card: two pots, the miss, then four pots. The result itself is
    // not among them, as it goes out through the game-over event.
    EXPECT_EQ(cardsSince(0),
              (std::vector<std::string>{"¡GENIAL!", "¡GENIAL!", "Fin del turno!", "¡GENIAL!",
                                        "¡GENIAL!", "¡GENIAL!", "¡GENIAL!"}));
    // The colours potted in free play are off the table; the black alone waits on its spot.
    EXPECT_TRUE(colour(Colour::BLACK).gameObject().activeSelf());
    // Covers both seats' pots, including the yellow taken straight after the last red.
    for (Colour c : {Colour::YELLOW, Colour::GREEN, Colour::BROWN, Colour::BLUE, Colour::PURPLE})
        EXPECT_FALSE(colour(c).gameObject().activeSelf());
}

}  // namespace
