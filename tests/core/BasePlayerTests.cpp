/*
 * Exercises the player component inside a real match scene: who holds the turn after start and
 * after hub events, and whether a player's group of balls is cleared. The fixture registers the
 * two human templates again with a counting subclass, so the spawner seats players whose overrides
 * record what the hub reaches. A test opens a scene, puts fields into a known state, sends an
 * event through matchHub() and checks the result without running a frame, so it relies on the hub
 * calling its listeners at once. Opening a scene already raises the counters, so later checks
 * compare with a count taken beforehand.
 */
#include "MatchFixture.h"
#include "common/SceneIndex.h"
#include "core/BasePlayer.h"
#include "cue/PoolCue.h"

namespace {

// Counts what the turn events reach, keeping the base behaviour.
class RecordingPlayer : public BasePlayer {
public:
    int turnEvents = 0, myTurns = 0, notMyTurns = 0, resets = 0;

    // Counts first, then lets the base decide whether this seat gains the turn. That decision
    // comes back through the virtual onMyTurn() or notMyTurn(), so one event can raise two
    // counters.
    void onPlayerTurn(int pi) override {
        ++turnEvents;
        BasePlayer::onPlayerTurn(pi);
    }
    void onMyTurn() override {
        ++myTurns;
        BasePlayer::onMyTurn();
    }
    // Only counts; unlike the other three overrides it makes no base call.
    void notMyTurn() override { ++notMyTurns; }
    void reset() override {
        ++resets;
        BasePlayer::reset();
    }
};

class BasePlayerTest : public MatchFixture {
protected:
    // The base SetUp() has to run first, because it registers the same two names and these later
    // templates must take their place. Index 0 becomes "HumanPlayer1" with playerIndex 0, index 1
    // "HumanPlayer2" with playerIndex 1.
    void SetUp() override {
        MatchFixture::SetUp();
        for (int i : {0, 1})
            engine.templates().add("HumanPlayer" + std::to_string(i + 1),
                                   [i](platform::Scene& s) -> platform::GameObject& {
                                       platform::GameObject& o = s.createObject("Player");
                                       o.addComponent<RecordingPlayer>().playerIndex = i;
                                       return o;
                                   });
    }
    // The cast is unchecked. It holds because open() stores zero computers, so the players come
    // from the templates above. Seat i must be filled, since seat() returns null for an empty one.
    RecordingPlayer& at(int i) { return *static_cast<RecordingPlayer*>(seat(i)); }
    // front() needs a cue in the scene, so open() has to come first.
    PoolCue& tableCue() { return *engine.findObjectsOfType<PoolCue>(true).front(); }
    // Takes a whole group off the table, as pocketing does.
    void removeGroup(PoolBall::BallType type) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (b->ballType == type) engine.destroy(b->gameObject());
        // One frame lets the destruction take effect before a test looks at the table again.
        run(kFrame);
    }
};

// Both seats must share one cue ball and one cue, and differ only in who has the turn.
TEST_F(BasePlayerTest, StartGivesSeatZeroTheTurnAndTheTable) {
    open(SceneIndex::EightBallRace, 2);
    for (int i : {0, 1}) {
        RecordingPlayer& p = at(i);
        EXPECT_EQ(p.m_myTurn, i == 0);
        EXPECT_EQ(p.numDisparos, 1);
        EXPECT_TRUE(p.game == test_support::gameOfScene(SceneIndex::EightBallRace));
        EXPECT_EQ(p.getWhiteBall(), cue());
        EXPECT_EQ(p.getCue(), &tableCue());
        EXPECT_EQ(p.m_balls.size(), engine.findObjectsOfType<PoolBall>().size());
    }
    // Its own start runs the turn handler for seat 0 through the override.
    EXPECT_GE(at(0).myTurns, 1);
    // A lower bound, because start and the first turn event may both run the handler.
    EXPECT_GE(at(1).notMyTurns, 1);
}

TEST_F(BasePlayerTest, TurnEventReachesTheOverrideAndOnlyTheNamedPlayerTakesIt) {
    open(SceneIndex::EightBallRace, 2);
    RecordingPlayer &first = at(0), &second = at(1);
    // The three fields are set to the opposite of what gaining the turn must leave, so the checks
    // below cannot pass on old values.
    second.InterfazVisible = false;
    second.hubActivado = false;
    second.m_fired = true;
    const int firstTurns = first.myTurns, secondTurns = second.myTurns;
    const int events = second.turnEvents;

    matchHub().playersTurn(1);
    EXPECT_EQ(second.turnEvents, events + 1);
    EXPECT_TRUE(second.m_myTurn);
    EXPECT_TRUE(second.InterfazVisible);
    EXPECT_TRUE(second.hubActivado);
    EXPECT_FALSE(second.m_fired);
    EXPECT_EQ(second.myTurns, secondTurns + 1);
    EXPECT_FALSE(first.m_myTurn);
    // The event names seat 1, so seat 0 must lose its turn without its own-turn handler running
    // again.
    EXPECT_EQ(first.myTurns, firstTurns);
}

// The reset clears m_fired on both seats, while the turn handler runs once more for seat 1 alone.
TEST_F(BasePlayerTest, ResetPlayerResetsEveryoneButGivesTheTurnToTheNamedOnly) {
    open(SceneIndex::EightBallRace, 2);
    RecordingPlayer &first = at(0), &second = at(1);
    first.m_fired = second.m_fired = true;
    const int firstTurns = first.myTurns, secondTurns = second.myTurns;
    matchHub().resetPlayer(1);
    EXPECT_FALSE(first.m_fired);
    EXPECT_FALSE(second.m_fired);
    EXPECT_EQ(first.myTurns, firstTurns);
    EXPECT_EQ(second.myTurns, secondTurns + 1);
}

TEST_F(BasePlayerTest, GameStartAndGameOverSetTheTurnAndStopFlags) {
    open(SceneIndex::EightBallRace, 2);
    // The turn starts out with the wrong seat, so startGame() has to change both flags to pass.
    at(0).m_myTurn = false;
    at(1).m_myTurn = true;
    matchHub().startGame();
    EXPECT_TRUE(at(0).m_myTurn);
    EXPECT_FALSE(at(1).m_myTurn);
    // The message names one winner, yet the stop flag must be set on both players.
    matchHub().gameover("Player 1: Wins!");
    EXPECT_TRUE(at(0).m_gameOver);
    EXPECT_TRUE(at(1).m_gameOver);
}

struct GroupCase {
    int seat;
    // True is expected to store 1 in m_greaterThen8 (stripes) and false to store -1 (solids); 0
    // means no group yet.
    bool greater8;
    int expectFirst, expectSecond;
};

class StripesOrSolidsTest : public BasePlayerTest,
                            public ::testing::WithParamInterface<GroupCase> {};

TEST_P(StripesOrSolidsTest, OnlyTheNamedPlayerGetsTheGroup) {
    const GroupCase& c = GetParam();
    open(SceneIndex::EightBallClassic, 2);
    matchHub().setStripesOrSolids(c.seat, c.greater8);
    EXPECT_EQ(at(0).m_greaterThen8, c.expectFirst);
    EXPECT_EQ(at(1).m_greaterThen8, c.expectSecond);
}

// Seat 5 matches neither player, so both must stay at 0: an index nobody holds changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, StripesOrSolidsTest,
                         ::testing::Values(GroupCase{0, true, 1, 0}, GroupCase{0, false, -1, 0},
                                           GroupCase{1, true, 0, 1}, GroupCase{1, false, 0, -1},
                                           GroupCase{5, true, 0, 0}));

struct AllDownCase {
    const char* label;
    int scene;
    // Written to m_greaterThen8: 1 for stripes, -1 for solids, 0 while the table is open.
    int group;
    // Which group is off the table (WHITE: none).
    PoolBall::BallType removed;
    // Mark the removed group pocketed instead of destroying it.
    bool flagOnly;
    bool expect;
};

class AllBallsDownTest : public BasePlayerTest,
                         public ::testing::WithParamInterface<AllDownCase> {};

TEST_P(AllBallsDownTest, GroupTestPerScene) {
    const AllDownCase& c = GetParam();
    // One human is enough, since the test looks at seat 0 alone.
    open(c.scene, 1);
    BasePlayer& p = at(0);
    p.m_greaterThen8 = c.group;
    // WHITE stands for "remove nothing", so no row can take the cue ball away.
    if (c.removed != PoolBall::BallType::WHITE) {
        if (c.flagOnly) {
            // Here the balls stay in the scene and only carry the pocketed mark, so the group test
            // has to look at the mark as well as at which balls exist.
            for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
                if (b->ballType == c.removed) b->pocketed = true;
        } else {
            removeGroup(c.removed);
        }
    }
    EXPECT_EQ(p.areAllBallsDown(), c.expect);
}

using BT = PoolBall::BallType;
// With group 0 the answer depends on the scene: true in 3 and 7, false in 5 and 20. With a group,
// only that group counts: group 1 with the stripes gone gives true although solids remain, while
// group -1 with the stripes gone gives false.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllBallsDownTest,
    ::testing::Values(AllDownCase{"RaceOpenTable", 3, 0, BT::WHITE, false, true},
                      AllDownCase{"SnookerOpenTable", 7, 0, BT::WHITE, false, true},
                      AllDownCase{"ClassicOpenTable", 5, 0, BT::WHITE, false, false},
                      AllDownCase{"Scene20OpenTable", 20, 0, BT::WHITE, false, false},
                      AllDownCase{"StripesLeft", 5, 1, BT::WHITE, false, false},
                      AllDownCase{"StripesGoneWhileSolidsRemain", 5, 1, BT::STRIPE, false, true},
                      AllDownCase{"SolidsPocketedInScene20", 20, -1, BT::SOLID, true, true},
                      AllDownCase{"OtherGroupGone", 5, -1, BT::STRIPE, false, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(BasePlayerTest, MyTurnHandsTheGroupFactsToTheCueAndShowsIt) {
    open(SceneIndex::EightBallClassic, 2);
    removeGroup(PoolBall::BallType::SOLID);
    // Seat 1 owns the solids just removed, so its turn must report a cleared group to the cue.
    at(1).m_greaterThen8 = -1;
    PoolCue& cue = tableCue();
    // Hidden beforehand, so that the active check proves the turn itself shows the cue.
    cue.gameObject().setActive(false);
    matchHub().playersTurn(1);
    EXPECT_EQ(cue.greaterThen8, -1);
    EXPECT_TRUE(cue.areAllBallsDown);
    EXPECT_TRUE(cue.gameObject().activeSelf());
    // Seat 0 has no group, so the cue must drop the -1 and the cleared flag left by seat 1's turn.
    matchHub().playersTurn(0);
    EXPECT_EQ(cue.greaterThen8, 0);
    EXPECT_FALSE(cue.areAllBallsDown);
}

}  // namespace
