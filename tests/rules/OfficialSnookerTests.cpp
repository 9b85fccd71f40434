// Official snooker in its real scene: each kind of shot judged with its foul value, the
// nomination, the free ball, the colours' re-spotting, the clearance in order and the end of
// the frame on the black.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "app/GameApp.h"
#include "common/SceneIndex.h"
#include "rules/OfficialSnooker.h"
#include "table/FreeSpot.h"

namespace {

using Colour = PoolBall::BallSnookerType;
using On = OfficialSnooker::On;

class OfficialSnookerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        runState().officialRules = true;
        open(SceneIndex::Snooker);
    }
    OfficialSnooker& rules() { return *engine.findObjectOfType<OfficialSnooker>(); }
    PoolBall& colour(Colour c) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>(true))
            if (b->ballSnookerType == c && !b->isCueBall()) return *b;
        return cue();
    }
    PoolBall& red(int n) { return *ball("Ball" + std::to_string(n)); }
    int& score(int seat) { return seat == 0 ? match().puntosP1 : match().puntosP2; }

    // A reported shot: the cue ball fired in place, `first` touched (none: nothing), `pots`
    // dropped, then the cue ball when `cueDown`; the judgement's cards come back.
    std::vector<std::string> shot(PoolBall* first, const std::vector<PoolBall*>& pots,
                                  bool cueDown = false) {
        // A potted ball leaves its place, as into a pocket.
        for (PoolBall* b : pots) place(*b, -5.0f, -2.6f);
        const std::size_t cards = hub.titleCards.size();
        fireInPlace();
        if (first) touch(*first);
        for (PoolBall* b : pots) pot(*b);
        if (cueDown) pot(cue());
        EXPECT_TRUE(finishShot());
        run(0.1f);
        return cardsSince(cards);
    }
    // Every red from `from` to 15 potted in one fair shot by seat 0: a colour is on next.
    void potReds(int from) {
        std::vector<PoolBall*> reds;
        for (int n = from; n <= 15; ++n) reds.push_back(&red(n));
        shot(reds.front(), reds);
    }
    // The reds all gone and the colour after the last missed: the clearance, seat 1 to play.
    void toTheClearance() {
        potReds(1);
        shot(&colour(Colour::YELLOW), {});
        ASSERT_EQ(rules().on(), On::Clearance);
        ASSERT_EQ(referee().m_playerTurn, 1);
    }
    bool onItsSpot(PoolBall& b) {
        return b.gameObject().activeSelf() &&
               platform::distance(b.transform().position(), b.m_initalPos) < 1e-3f;
    }
};

// ---------------------------------------------------------------- one shot, judged

enum class Before { Reds, AfterARed, Clearance };

struct Case {
    const char* label;
    Before before;
    // The computer's nomination, by the ball its cue is laid on; none for a person.
    std::optional<Colour> nominated;
    // Red: Ball1. Nothing: no ball touched.
    std::optional<Colour> first;
    std::vector<Colour> pots;
    bool cueDown;
    // What the shooter and the opponent gain, and whether the shooter stays at the table.
    int shooterGain, opponentGain;
    bool staysOn;
    std::string card;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }
};

class OfficialShot : public OfficialSnookerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OfficialShot, JudgedWithItsValueAndTheTurnGoesOnOrOver) {
    const Case& c = GetParam();
    if (c.before == Before::AfterARed) {
        shot(&red(15), {&red(15)});
        ASSERT_EQ(rules().on(), On::Colour);
    }
    if (c.before == Before::Clearance) toTheClearance();
    const int shooter = referee().m_playerTurn;
    const int before[2] = {score(0), score(1)};
    if (c.nominated) {
        seat(shooter)->playerName = "AI Player";
        cue().m_targetBall = &colour(*c.nominated);
    }
    // The reds are Ball1, Ball2, ... in the order named.
    int reds = 0;
    auto pick = [&](Colour b) -> PoolBall* { return b == Colour::RED ? &red(++reds) : &colour(b); };
    const std::optional<Colour> first = c.first;
    PoolBall* firstBall = first ? pick(*first) : nullptr;
    reds = 0;
    std::vector<PoolBall*> pots;
    for (Colour p : c.pots) pots.push_back(pick(p));
    const std::vector<std::string> cards = shot(firstBall, pots, c.cueDown);

    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.front(), c.card);
    EXPECT_EQ(score(shooter) - before[shooter], c.shooterGain);
    EXPECT_EQ(score(1 - shooter) - before[1 - shooter], c.opponentGain);
    EXPECT_EQ(referee().m_playerTurn, c.staysOn ? shooter : 1 - shooter);
    // What the computer reads of the ball on.
    EXPECT_EQ(seat(referee().m_playerTurn)->bonusBall,
              rules().on() == On::Colour || rules().freeBall());
    EXPECT_FALSE(seat(1 - referee().m_playerTurn)->bonusBall);
    EXPECT_EQ(seat(0)->libertadSnooker, c.before == Before::Clearance);
    // A colour potted goes back on its own spot, but the ball on of the clearance potted fairly.
    for (Colour p : c.pots)
        if (p != Colour::RED) {
            const bool staysDown =
                c.before == Before::Clearance && c.shooterGain > 0 && p == Colour::YELLOW;
            EXPECT_EQ(onItsSpot(colour(p)), !staysDown) << int(p);
        }
    EXPECT_TRUE(hub.gameOvers.empty());
}

using C = Colour;
const std::string kFoulPoints = " points to the opponent";
INSTANTIATE_TEST_SUITE_P(
    Cases, OfficialShot,
    ::testing::Values(
        Case{"RedScores", Before::Reds, {}, C::RED, {C::RED}, false, 1, 0, true, "GREAT!"},
        Case{"TwoRedsScoreTwo",
             Before::Reds,
             {},
             C::RED,
             {C::RED, C::RED},
             false,
             2,
             0,
             true,
             "GREAT!"},
        Case{"ColourAfterARedScoresAndIsRespotted",
             Before::AfterARed,
             {},
             C::BLUE,
             {C::BLUE},
             false,
             5,
             0,
             true,
             "GREAT!"},
        Case{"ColourFirstWhileRedsAreOnIsTheMinimumFour",
             Before::Reds,
             {},
             C::YELLOW,
             {},
             false,
             0,
             4,
             false,
             "FOUL - Wrong ball struck first. 4" + kFoulPoints},
        Case{"BlackFirstWhileRedsAreOnIsSeven",
             Before::Reds,
             {},
             C::BLACK,
             {},
             false,
             0,
             7,
             false,
             "FOUL - Wrong ball struck first. 7" + kFoulPoints},
        Case{"TwoColoursPottedIsTheHigherValue",
             Before::AfterARed,
             {},
             C::GREEN,
             {C::GREEN, C::PURPLE},
             false,
             0,
             6,
             false,
             "FOUL - Wrong ball pocketed. 6" + kFoulPoints},
        Case{"ARedPottedOnTheColourIsAFoul",
             Before::AfterARed,
             {},
             C::BLUE,
             {C::BLUE, C::RED},
             false,
             0,
             5,
             false,
             "FOUL - Wrong ball pocketed. 5" + kFoulPoints},
        Case{"TouchingNothingIsAFoul",
             Before::Reds,
             {},
             std::nullopt,
             {},
             false,
             0,
             4,
             false,
             "FOUL - No ball touched. 4" + kFoulPoints},
        Case{"TheCueBallDownAfterAFairRed",
             Before::Reds,
             {},
             C::RED,
             {C::RED},
             true,
             0,
             4,
             false,
             "FOUL - White ball pocketed. 4" + kFoulPoints},
        Case{"NothingPottedEndsTheVisit",
             Before::AfterARed,
             {},
             C::PURPLE,
             {},
             false,
             0,
             0,
             false,
             "Turn Done."},
        Case{"TheComputersNominationIsTheBallOn",
             Before::AfterARed,
             C::BLACK,
             C::BLACK,
             {C::BLACK},
             false,
             7,
             0,
             true,
             "GREAT!"},
        Case{"StrikingAnotherColourThanTheNominatedIsAFoul",
             Before::AfterARed,
             C::PURPLE,
             C::BLUE,
             {C::BLUE},
             false,
             0,
             6,
             false,
             "FOUL - Wrong ball struck first. 6" + kFoulPoints},
        Case{"MissingTheNominatedColourIsItsValue",
             Before::AfterARed,
             C::BLACK,
             std::nullopt,
             {},
             false,
             0,
             7,
             false,
             "FOUL - No ball touched. 7" + kFoulPoints},
        Case{"TheClearanceStartsWithTheYellow",
             Before::Clearance,
             {},
             C::YELLOW,
             {C::YELLOW},
             false,
             2,
             0,
             true,
             "GREAT!"},
        Case{"ColoursOutOfOrderAreAFoul",
             Before::Clearance,
             {},
             C::YELLOW,
             {C::GREEN},
             false,
             0,
             4,
             false,
             "FOUL - Wrong ball pocketed. 4" + kFoulPoints},
        Case{"TheBlackBeforeTheYellowIsSeven",
             Before::Clearance,
             {},
             C::BLACK,
             {},
             false,
             0,
             7,
             false,
             "FOUL - Wrong ball struck first. 7" + kFoulPoints}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(OfficialSnookerTest, TheCardsSayTheFoulsValueInEitherLanguage) {
    runState().isUk = false;
    EXPECT_EQ(shot(nullptr, {}).front(),
              "FALTA - No has tocado ninguna bola. 4 puntos para el rival");
}

// The table opened from the command line with the official rules judges by them: the green
// stands on the cue ball's way before any red.
TEST(OfficialSnookerFromTheCommandLine, JudgesTheShotByTheOfficialRules) {
    const std::string store = ::testing::TempDir() + "/official-snooker.db";
    std::remove(store.c_str());
    std::ostringstream out, err;
    const int code =
        GameApp::run({"--headless", "--scene", "7", "--rules", "official", "--humans", "2",
                      "--computers", "0", "--aim", "0", "--power", "0.2", "--settings", store},
                     out, err);
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_NE(out.str().find("rules: OfficialSnooker\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("showTitleCard FOUL - Wrong ball struck first. 4 points to the "
                             "opponent\n"),
              std::string::npos)
        << out.str();
}

// ---------------------------------------------------------------- free ball

// What stands between the cue ball and the two reds left.
enum class Between { Nothing, TheBlack, ARed };

class FreeBall : public OfficialSnookerTest, public ::testing::WithParamInterface<Between> {};

// Two reds left across the table from the cue ball, one behind the other; seat 0 fouls by
// touching nothing and leaves the cue ball there. Only a ball not on snookers.
TEST_P(FreeBall, AFoulThatLeavesTheOpponentSnookeredGivesHimAFreeBall) {
    const Between between = GetParam();
    const bool snookered = between == Between::TheBlack;
    potReds(3);
    shot(&colour(Colour::PURPLE), {&colour(Colour::PURPLE)});
    ASSERT_EQ(referee().m_playerTurn, 0);
    place(cue(), -12.0f, 1.5f);
    place(red(1), -6.0f, 1.5f);
    place(red(2), between == Between::ARed ? -9.0f : -5.7f, 1.5f);
    place(colour(Colour::BLACK), -9.0f, snookered ? 1.5f : -1.5f);
    const std::vector<std::string> cards = shot(nullptr, {});
    ASSERT_EQ(referee().m_playerTurn, 1);
    EXPECT_EQ(rules().freeBall(), snookered);
    EXPECT_EQ(std::find(cards.begin(), cards.end(), "FREE BALL!") != cards.end(), snookered);
    // The computer may then aim at a colour, its nomination.
    EXPECT_EQ(seat(1)->bonusBall, snookered);

    // The blue struck first and potted counts as a red then, and goes back on its spot.
    const int before = score(1);
    shot(&colour(Colour::BLUE), {&colour(Colour::BLUE)});
    EXPECT_EQ(score(1) - before, snookered ? 1 : 0);
    EXPECT_EQ(referee().m_playerTurn, snookered ? 1 : 0);
    EXPECT_TRUE(onItsSpot(colour(Colour::BLUE)));
    EXPECT_EQ(rules().on(), snookered ? On::Colour : On::Red);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeBall,
                         ::testing::Values(Between::Nothing, Between::TheBlack, Between::ARed),
                         [](const auto& testInfo) {
                             switch (testInfo.param) {
                                 case Between::Nothing:
                                     return std::string("Nothing");
                                 case Between::TheBlack:
                                     return std::string("TheBlack");
                                 case Between::ARed:
                                     return std::string("ARed");
                             }
                             return std::string();
                         });

// ---------------------------------------------------------------- re-spotting

TEST_F(OfficialSnookerTest, AColourWhoseSpotIsTakenGoesOnTheHighestFreeSpotElseBehindItsOwn) {
    PoolBall& brown = colour(Colour::BROWN);
    PoolBall& black = colour(Colour::BLACK);
    PoolBall& pink = colour(Colour::PURPLE);
    const platform::Vec3 blackSpot = black.m_initalPos;
    // The black off its spot: the brown goes there.
    place(red(14), brown.m_initalPos.x, brown.m_initalPos.z);
    place(black, -6.0f, 2.0f);
    shot(&red(15), {&red(15)});
    shot(&brown, {&brown});
    EXPECT_LT(platform::distance(brown.transform().position(), blackSpot), 1e-3f);

    // Every spot taken: behind its own, clear of the red on it.
    place(brown, -6.0f, -2.0f);
    place(black, blackSpot.x, blackSpot.z);
    ASSERT_TRUE(onItsSpot(pink));
    shot(&red(12), {&red(12)});
    shot(&brown, {&brown});
    const platform::Vec3 at = brown.transform().position();
    EXPECT_NEAR(at.z, brown.m_initalPos.z, 1e-4f);
    EXPECT_GT(at.x, brown.m_initalPos.x);
    EXPECT_GT(platform::distance(at, red(14).transform().position()),
              2 * FreeSpot::radiusOf(brown));
}

// ---------------------------------------------------------------- the end of the frame

TEST_F(OfficialSnookerTest, TheColoursInOrderThenATieOnTheBlackBringsItBackAndTheNextScoreWins) {
    toTheClearance();
    const int pots[] = {2, 3, 4, 5, 6};
    int expected = score(1);
    for (int i = 0; i < 5; ++i) {
        const Colour c = Colour(i + 1);
        shot(&colour(c), {&colour(c)});
        expected += pots[i];
        ASSERT_EQ(score(1), expected) << int(c);
        EXPECT_FALSE(colour(c).gameObject().activeSelf()) << int(c);
    }
    ASSERT_EQ(rules().nextColour(), Colour::BLACK);
    // Level after the black: it comes back and the frame goes on.
    score(0) = score(1) + 7;
    const std::vector<std::string> cards = shot(&colour(Colour::BLACK), {&colour(Colour::BLACK)});
    EXPECT_TRUE(hub.gameOvers.empty());
    EXPECT_EQ(cards.back(), "Tie: the black is re-spotted.");
    EXPECT_TRUE(onItsSpot(colour(Colour::BLACK)));
    // The next score, a foul here, decides it.
    shot(nullptr, {});
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(match().winner, 0);
    EXPECT_EQ(hub.gameOvers[0].text, "Player 1: Wins!");
}

TEST_F(OfficialSnookerTest, TheFrameGoesOnWhileTheTrailingPlayerIsAtTheTableAndEndsWithTheLeader) {
    toTheClearance();
    for (Colour c : {Colour::YELLOW, Colour::GREEN, Colour::BROWN, Colour::BLUE, Colour::PURPLE})
        shot(&colour(c), {&colour(c)});
    ASSERT_EQ(referee().m_playerTurn, 1);
    // Seat 1 leads by far more than the black's 7 and misses: seat 0 has his visit.
    score(0) = 0;
    score(1) = 40;
    shot(&colour(Colour::BLACK), {});
    EXPECT_TRUE(hub.gameOvers.empty());
    ASSERT_EQ(referee().m_playerTurn, 0);
    // Seat 0 misses too: the leader is back at the table and nothing left can catch him.
    shot(&colour(Colour::BLACK), {});
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(match().winner, 1);
}

TEST_F(OfficialSnookerTest, PottingTheLastBlackAheadEndsTheFrame) {
    toTheClearance();
    for (Colour c : {Colour::YELLOW, Colour::GREEN, Colour::BROWN, Colour::BLUE, Colour::PURPLE})
        shot(&colour(c), {&colour(c)});
    score(0) = score(1) + 3;
    shot(&colour(Colour::BLACK), {&colour(Colour::BLACK)});
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(match().winner, 1);
}

}  // namespace
