// The carom game in its real scene: which shots score, how the turn passes, how the match ends,
// and that the cue ball is never in hand.

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "common/SceneIndex.h"
#include "look/TableLook.h"
#include "rules/PoolGameScript3Bandas.h"
#include "scenes/TableDef.h"
#include "table/PocketTrigger.h"

namespace {

using Cards = std::vector<std::string>;

// Real shots, all along a line so that cushions and cloth change nothing of which balls meet.
enum class Shot {
    // The cue ball drives the red head-on into the yellow: both object balls are hit.
    Kiss,
    // The cue ball drives the red away along the table; the yellow lies far off the line.
    RedOnly,
    // The cue ball runs into the near cushion and back, clear of both.
    Nothing,
};

class CaromTest : public GameSceneFixture {
protected:
    PoolGameScript3Bandas& rules() { return *engine.findObjectOfType<PoolGameScript3Bandas>(); }
    PoolBall& red() { return *ball("Ball3"); }
    PoolBall& yellow() { return *ball("Ball1"); }

    void lineUp(Shot shot) {
        place(cue(), -10.0f, -1.5f);
        place(red(), shot == Shot::Nothing ? -6.0f : -9.4f, -1.5f);
        if (shot == Shot::Kiss)
            place(yellow(), -8.8f, -1.5f);
        else
            place(yellow(), -6.0f, 2.2f);
    }
    // Plays the shot and runs to its hand-over or the end of the match.
    bool play(Shot shot) {
        lineUp(shot);
        if (shot == Shot::Nothing)
            strikeTowards(-10.0f, -2.9f, 1.0f);
        else
            strikeTowards(-9.4f, -1.5f, 1.5f);
        return finishShot();
    }
};

struct CaromCase {
    const char* label;
    Shot shot;
    bool debug;
    bool english;
    Cards cards;
    int points;
    int nextTurn;
    friend void PrintTo(const CaromCase& c, std::ostream* os) { *os << c.label; }
};

class CaromShotTest : public CaromTest, public ::testing::WithParamInterface<CaromCase> {};

TEST_P(CaromShotTest, ShotScoresOrPassesTheTurn) {
    const CaromCase& c = GetParam();
    runState().isUk = c.english;
    open(SceneIndex::ThreeCushion);
    rules().debug = c.debug;
    const std::size_t cards = hub.titleCards.size();
    ASSERT_TRUE(play(c.shot));
    EXPECT_EQ(cardsSince(cards), c.cards);
    EXPECT_EQ(match().puntosP1, c.points);
    EXPECT_EQ(match().puntosP2, 0);
    EXPECT_EQ(referee().m_playerTurn, c.nextTurn);
    EXPECT_EQ(hub.turns.back(), c.nextTurn);
    // A fault is judged a foul: the hand-over waits and the foul sound plays.
    EXPECT_EQ(hub.fouls.size(), c.nextTurn == 1 ? 1u : 0u);
    EXPECT_FALSE(runState().sacarBolaBlanca);
    EXPECT_TRUE(hub.gameOvers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaromShotTest,
    ::testing::Values(
        CaromCase{"RedThatHitsTheYellowScores", Shot::Kiss, false, true, {"GREAT SHOT"}, 1, 0},
        CaromCase{"RedThatHitsTheYellowScoresInSpanish",
                  Shot::Kiss,
                  false,
                  false,
                  {"¡BUEN DISPARO!"},
                  1,
                  0},
        CaromCase{"RedAloneIsAFault", Shot::RedOnly, false, true, {"FAULT"}, 0, 1},
        CaromCase{"RedAloneIsAFaultInSpanish", Shot::RedOnly, false, false, {"FALLO"}, 0, 1},
        CaromCase{"NoBallTouchedIsAFault", Shot::Nothing, false, true, {"FAULT"}, 0, 1},
        CaromCase{
            "DebugScoresAShotThatTouchesNothing", Shot::Nothing, true, true, {"GREAT SHOT"}, 1, 0}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(CaromTest, FaultsPassTheTurnBackAndForthButNotWhenPlayingAlone) {
    open(SceneIndex::ThreeCushion);
    ASSERT_TRUE(play(Shot::RedOnly));
    ASSERT_TRUE(play(Shot::Nothing));
    ASSERT_TRUE(play(Shot::Kiss));
    EXPECT_EQ(hub.turns, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(match().puntosP1, 1);
    EXPECT_EQ(seat(0)->m_myTurn, true);
    EXPECT_EQ(seat(1)->m_myTurn, false);
}

TEST_F(CaromTest, AFaultWhenPlayingAloneKeepsTheTurn) {
    open(SceneIndex::ThreeCushion, 1);
    ASSERT_TRUE(play(Shot::RedOnly));
    EXPECT_EQ(referee().m_playerTurn, 0);
    EXPECT_EQ(hub.turns, (std::vector<int>{0, 0}));
}

TEST_F(CaromTest, TheCueBallCannotBeTakenInHandAfterAFault) {
    open(SceneIndex::ThreeCushion);
    ASSERT_TRUE(play(Shot::Nothing));
    // The hand-over left the ball free for a drag as far as the flags go: the table forbids it.
    ASSERT_TRUE(cue().foul);
    ASSERT_TRUE(cue().sacar);
    const platform::Vec3 before = cue().transform().position();
    platform::Camera& camera = *engine.mainCamera();
    const long f = engine.time().frameCount() + 1;
    input.drag(f, platform::Vec2(camera.worldToScreenPoint(before)),
               platform::Vec2(camera.worldToScreenPoint(before + platform::Vec3(2, 0, 1))), 10);
    run(0.5f);
    EXPECT_LT(platform::distance(cue().transform().position(), before), 1e-3f);
}

TEST_F(CaromTest, ThirdPointEndsTheMatchWithTheGameOverAsTheLastWord) {
    open(SceneIndex::ThreeCushion);
    ASSERT_TRUE(play(Shot::Kiss));
    ASSERT_TRUE(play(Shot::Kiss));
    const std::size_t cards = hub.titleCards.size(), turns = hub.turns.size();
    ASSERT_TRUE(play(Shot::Kiss));
    run(3.0f);
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(hub.gameOvers[0].text, "Player 1: Wins!");
    EXPECT_EQ(match().winner, 0);
    EXPECT_EQ(match().puntosP1, 3);
    // Neither praise nor a hand-over follows the winning carom.
    EXPECT_EQ(hub.titleCards.size(), cards);
    EXPECT_EQ(hub.turns.size(), turns);
    EXPECT_TRUE(referee().m_gameover);
}

// Both players score and fault, the lead changes hands, and the match ends at three.
TEST_F(CaromTest, WholeMatchInSpanishEndsWithTheWinnerAndScoresThatAgreeWithTheShots) {
    runState().isUk = false;
    open(SceneIndex::ThreeCushion);
    struct Played {
        Shot shot;
        int shooter;
    };
    const Played shots[] = {{Shot::Kiss, 0}, {Shot::RedOnly, 0}, {Shot::Kiss, 1},
                            {Shot::Kiss, 1}, {Shot::Nothing, 1}, {Shot::Kiss, 0},
                            {Shot::Kiss, 0}};
    int caroms[2] = {0, 0};
    for (const Played& p : shots) {
        ASSERT_EQ(referee().m_playerTurn, p.shooter);
        ASSERT_TRUE(play(p.shot));
        if (p.shot == Shot::Kiss) ++caroms[p.shooter];
    }
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(hub.gameOvers[0].text, "Player 1: ¡GANA!");
    EXPECT_EQ(match().winner, 0);
    EXPECT_EQ(match().puntosP1, caroms[0]);
    EXPECT_EQ(match().puntosP2, caroms[1]);
    EXPECT_EQ(match().puntosP1, 3);
    EXPECT_EQ(cardsSince(0), (Cards{"¡BUEN DISPARO!", "FALLO", "¡BUEN DISPARO!", "¡BUEN DISPARO!",
                                    "FALLO", "¡BUEN DISPARO!"}));
    EXPECT_TRUE(pocketed().empty());
}

TEST_F(CaromTest, TheTableHasNoPocketsAndItsRailsAreClosed) {
    open(SceneIndex::ThreeCushion);
    const TableDef def = TableDef::threeCushion();
    EXPECT_EQ(engine.findObjectsOfType<PocketTrigger>().size(), 0u);
    const TableLayout& layout = engine.findObjectOfType<TableLook>()->layout();
    EXPECT_TRUE(layout.pockets.empty());
    ASSERT_TRUE(layout.hasRails);
    EXPECT_NEAR(layout.fieldMin.x, def.clothMinX, 1e-4f);
    EXPECT_NEAR(layout.fieldMax.x, def.clothMaxX, 1e-4f);
    EXPECT_NEAR(layout.fieldMin.y, def.clothMinZ, 1e-4f);
    EXPECT_NEAR(layout.fieldMax.y, def.clothMaxZ, 1e-4f);
    // Every way off the cloth meets a cushion: a ball driven hard into each corner stays on it.
    for (float x : {def.clothMinX + 0.5f, def.clothMaxX - 0.5f})
        for (float z : {def.clothMinZ + 0.5f, def.clothMaxZ - 0.5f}) {
            place(cue(), x, z);
            strikeTowards(x < -7 ? x - 1 : x + 1, z < 0 ? z - 1 : z + 1, 10.0f);
            run(0.5f);
            const platform::Vec3 p = cue().transform().position();
            EXPECT_GT(p.x, def.clothMinX) << x << "," << z;
            EXPECT_LT(p.x, def.clothMaxX) << x << "," << z;
            EXPECT_GT(p.z, def.clothMinZ) << x << "," << z;
            EXPECT_LT(p.z, def.clothMaxZ) << x << "," << z;
        }
}

}  // namespace
