// The players' strip and the result card followed through scripted matches of each game: after
// every verdict the strip lights the seat the referee gave the table to and shows each seat's
// balls left and status as the referee left them; the result card names why the match ended and
// each player's figures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SceneIndex.h"
#include "rules/RulesFixture.h"
#include "ui/MatchFigures.h"
#include "ui/PlayersStrip.h"

namespace {

std::vector<int> numbers(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// One shot of a scripted match and what the strip must show once it is judged.
struct StripStep {
    Shot shot;
    const char* ball;
    int pocket;
    int lit;
    std::vector<int> balls[2];
    const char* status[2];
};

struct StripMatch {
    const char* label;
    int scene;
    bool english;
    bool official;
    // What the strip shows before the first shot.
    const char* opening[2];
    std::vector<StripStep> steps;
};

class PlayersStripTest : public RulesFixture, public ::testing::WithParamInterface<StripMatch> {
protected:
    PlayersStrip& strip() { return *engine.findObjectOfType<PlayersStrip>(); }
    std::string status(int seat) { return strip().halves[std::size_t(seat)].status->text; }
    std::string name(int seat) { return strip().halves[std::size_t(seat)].name->text; }
    // A frame for the strip to take in what the hub told.
    void look() { engine.frame(kFrame); }
};

TEST_P(PlayersStripTest, FollowsTheRefereeAfterEveryVerdict) {
    const StripMatch& m = GetParam();
    runState().isUk = m.english;
    runState().officialRules = m.official;
    open(m.scene);
    look();
    EXPECT_EQ(name(0), m.english ? "PLAYER 1" : "JUGADOR 1");
    EXPECT_EQ(name(1), m.english ? "PLAYER 2" : "JUGADOR 2");
    EXPECT_EQ(strip().litSeat(), 0);
    EXPECT_EQ(status(0), m.opening[0]);
    EXPECT_EQ(status(1), m.opening[1]);
    for (std::size_t i = 0; i < m.steps.size(); ++i) {
        const StripStep& s = m.steps[i];
        SCOPED_TRACE("shot " + std::to_string(i + 1));
        ASSERT_TRUE(play(s.shot, s.ball, s.pocket));
        look();
        ASSERT_EQ(referee().m_playerTurn, s.lit) << "the script expects another turn";
        EXPECT_EQ(strip().litSeat(), s.lit);
        for (int seat : {0, 1}) {
            EXPECT_EQ(strip().balls(seat), s.balls[seat]) << "seat " << seat;
            EXPECT_EQ(status(seat), s.status[seat]) << "seat " << seat;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachGame, PlayersStripTest,
    ::testing::Values(
        // Seat 0 takes the solids with the 1, misses, and seat 1 pots a stripe.
        StripMatch{"StripesAndSolids",
                   SceneIndex::EightBallClassic,
                   true,
                   false,
                   {"OPEN TABLE", "OPEN TABLE"},
                   {{Shot::Pot, "Ball1", 1, 0, {numbers(2, 7), numbers(9, 15)}, {"", ""}},
                    {Shot::Miss, "", 0, 1, {numbers(2, 7), numbers(9, 15)}, {"", ""}},
                    {Shot::Pot, "Ball9", 1, 1, {numbers(2, 7), numbers(10, 15)}, {"", ""}}}},
        StripMatch{"StripesAndSolidsInSpanish",
                   SceneIndex::EightBallClassic,
                   false,
                   false,
                   {"MESA ABIERTA", "MESA ABIERTA"},
                   {{Shot::Pot, "Ball9", 1, 0, {numbers(10, 15), numbers(1, 7)}, {"", ""}}}},
        // The ball on goes with the table: to the seat at it, from the lowest ball up.
        StripMatch{"NineBall",
                   SceneIndex::NineBall,
                   true,
                   false,
                   {"", ""},
                   {{Shot::Pot, "Ball1", 1, 0, {numbers(2, 9), {}}, {"", ""}},
                    {Shot::Touch, "Ball2", 0, 1, {{}, numbers(2, 9)}, {"", ""}},
                    {Shot::Touch, "Ball5", 0, 0, {numbers(2, 9), {}}, {"", ""}}}},
        // A red on; after a potted red a colour, the break at its point; a miss hands the red
        // to the other player with a break of nothing.
        StripMatch{"Snooker",
                   SceneIndex::Snooker,
                   true,
                   false,
                   {"ON: RED · BREAK 0", ""},
                   {{Shot::Pot, "Ball1", 1, 0, {{}, {}}, {"ON: A COLOUR · BREAK 1", ""}},
                    {Shot::Miss, "", 0, 1, {{}, {}}, {"", "ON: RED · BREAK 0"}}}},
        StripMatch{"SnookerInSpanish",
                   SceneIndex::Snooker,
                   false,
                   false,
                   {"BOLA: ROJA · TACADA 0", ""},
                   {{Shot::Pot, "Ball1", 1, 0, {{}, {}}, {"BOLA: UN COLOR · TACADA 1", ""}}}},
        // Under the official rules the referee hands the groups out and says what is on.
        StripMatch{"OfficialStripesAndSolids",
                   SceneIndex::EightBallClassic,
                   true,
                   true,
                   {"OPEN TABLE", "OPEN TABLE"},
                   // The break chooses no group; the next pot does.
                   {{Shot::Pot, "Ball1", 1, 0, {{}, {}}, {"OPEN TABLE", "OPEN TABLE"}},
                    {Shot::Pot, "Ball9", 1, 0, {numbers(10, 15), numbers(2, 7)}, {"", ""}},
                    {Shot::Miss, "", 0, 1, {numbers(10, 15), numbers(2, 7)}, {"", ""}}}},
        StripMatch{"OfficialSnooker",
                   SceneIndex::Snooker,
                   true,
                   true,
                   {"ON: RED · BREAK 0", ""},
                   {{Shot::Pot, "Ball1", 1, 0, {{}, {}}, {"ON: A COLOUR · BREAK 1", ""}},
                    {Shot::Miss, "", 0, 1, {{}, {}}, {"", "ON: RED · BREAK 0"}}}},
        // Each fault hands the table over and opens the other player's inning.
        StripMatch{"ThreeCushion",
                   SceneIndex::ThreeCushion,
                   true,
                   false,
                   {"INNINGS 1", "INNINGS 0"},
                   {{Shot::Miss, "", 0, 1, {{}, {}}, {"INNINGS 1", "INNINGS 1"}},
                    {Shot::Miss, "", 0, 0, {{}, {}}, {"INNINGS 2", "INNINGS 1"}}}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// The figures of a short match, each shot's share under its shooter.
TEST_F(PlayersStripTest, FiguresCountEachSeatsShotsPotsFoulsAndBestRun) {
    open(SceneIndex::EightBallRace);
    ASSERT_TRUE(pot("Ball1", 1));
    ASSERT_TRUE(pot("Ball2", 2));
    ASSERT_TRUE(miss());
    ASSERT_TRUE(pot("Ball3", 1));
    ASSERT_TRUE(scratch(3));
    look();
    const MatchFigures& f = *engine.findObjectOfType<MatchFigures>();
    ASSERT_EQ(match().puntosP1, 2);
    const auto figures = [](const MatchFigures::Seat& s) {
        return std::vector<int>{s.shots, s.potted, s.fouls, s.visits, s.bestRun};
    };
    // Seat 0 is back at the table for a second visit.
    EXPECT_EQ(figures(f.seat(0)), (std::vector<int>{3, 2, 1, 2, 2}));
    EXPECT_EQ(figures(f.seat(1)), (std::vector<int>{2, 1, 1, 1, 1}));
}

// Why a match ended, on its result card, by the way each game's referee decided it.
struct EndCase {
    const char* label;
    int scene;
    bool english;
    const char* ball;
    const char* reason;
};

class ResultReasonTest : public RulesFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ResultReasonTest, TheResultCardSaysWhyTheMatchEnded) {
    const EndCase& c = GetParam();
    runState().isUk = c.english;
    open(c.scene);
    ASSERT_TRUE(pot(c.ball, 1));
    run(0.5f);
    ASSERT_FALSE(hub.gameOvers.empty());
    const platform::GameObject* reason = engine.find("ReasonText");
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->activeInHierarchy());
    EXPECT_EQ(reason->getComponent<platform::Label>()->text, c.reason);
    // The figures' table under it counts the deciding shot.
    EXPECT_EQ(engine.find("FigureCaption1")->getComponent<platform::Label>()->text,
              c.english ? "SHOTS" : "TIROS");
    EXPECT_EQ(engine.find("FigureSeat1_1")->getComponent<platform::Label>()->text, "1");
    EXPECT_EQ(engine.find("FigureSeat1_2")->getComponent<platform::Label>()->text, "1");
}

INSTANTIATE_TEST_SUITE_P(
    EachEnding, ResultReasonTest,
    ::testing::Values(EndCase{"EightBeforeItsGroup", SceneIndex::EightBallClassic, true, "Ball8",
                              "The 8 ball went down before its group"},
                      EndCase{"EightBeforeItsGroupInSpanish", SceneIndex::EightBallClassic, false,
                              "Ball8", "La bola 8 entró antes que su grupo"},
                      EndCase{"NineBeforeTheOthers", SceneIndex::NineBall, true, "Ball9",
                              "The 9 ball went down before the others"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace
