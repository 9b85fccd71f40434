/*
 * Tests the static event hub through which game code raises events to subscribed pairs of receiver
 * and member function. Receivers write into a log or a counter, and the tests compare it with the
 * order, arguments and number of calls expected after a raise. They cover routing, empty events,
 * duplicate pairs, edits made during a raise, the answer of the one event that returns a value,
 * receivers with base classes, and subscription from several threads. The hub outlives each test
 * while the receivers are locals, so the fixture empties the events before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/BaseGameManager.h"

namespace {

using BGM = BaseGameManager;

// Names each event the hub tests use, as there is no single call here that empties them all. An
// event added to the hub needs a line here too, or its subscriptions carry over from one test to
// the next.
void clearHub() {
    BGM::onIsMyTurn.clear();
    BGM::onBallStop.clear();
    BGM::onActiveGhostLayer.clear();
    BGM::onQuieroParar.clear();
    BGM::onSpawnPlayers.clear();
    BGM::onConnect.clear();
    BGM::onSetStripesOrSolids.clear();
    BGM::onFoul.clear();
    BGM::onWhiteBallHitBall.clear();
    BGM::onBallHitBall.clear();
    BGM::onBallHitWall.clear();
    BGM::onButtonPress.clear();
    BGM::onSetActiveBall.clear();
    BGM::onResetPlayer.clear();
    BGM::onPlayerTurn.clear();
    BGM::onFireBall.clear();
    BGM::onGameStart.clear();
    BGM::onShowTitleCard.clear();
    BGM::onGamePause.clear();
    BGM::onGameOver.clear();
    BGM::onBallEnterPocket.clear();
    BGM::onToggleAudio.clear();
}

// Tests that touch the hub belong on this fixture, because its events are static and shared by the
// whole test binary.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override { clearHub(); }
    // The test body's locals are already destroyed at this point, so any pair still subscribed
    // holds a dangling receiver. Clearing drops the pairs without calling them, and it also runs
    // after a failed ASSERT has left the body early.
    void TearDown() override { clearHub(); }
};

// Writes every call into a shared log, tagged with the receiver's name.
struct Recorder {
    std::string name;
    // Not owned. Several recorders share one log so that the order of calls between receivers can
    // be read from it, and the log must outlive them.
    std::vector<std::string>* log;
    // What onIsMyTurn returns; the other handlers ignore it.
    bool answer = false;

    void onBallStop() { log->push_back(name); }
    // The suffix tells this handler from onBallStop when both are subscribed for the same
    // receiver.
    void onFireBall() { log->push_back(name + " fire"); }
    bool onIsMyTurn(int) {
        log->push_back(name);
        return answer;
    }
};

// Casting to int cuts off fractions, so 1.9 would print as 1. The vectors raised in these tests
// have whole-number components and print exactly.
std::string text(platform::Vec3 v) {
    return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + "," +
           std::to_string(int(v.z));
}

// One handler per event, so that a raise reaching the wrong list or losing an argument shows.
struct EveryEventListener {
    std::vector<std::string> log;

    // Returns true so that the raise has an answer distinct from the false an event without
    // subscribers gives.
    bool onIsMyTurn(int id) {
        log.push_back("isMyTurn " + std::to_string(id));
        return true;
    }
    void onBallStop() { log.push_back("ballStop"); }
    void onActiveGhostLayer() { log.push_back("activeGhostLayer"); }
    void onQuieroParar() { log.push_back("quieroParar"); }
    void onSpawnPlayers(int h, int ai) {
        log.push_back("spawnPlayers " + std::to_string(h) + " " + std::to_string(ai));
    }
    // The flag prints as 1 or 0 like the numbers beside it, so the whole call becomes one line of
    // seven fields in parameter order.
    void onConnect(bool offline, int level, int players, int ai, int modo, int aiLevel, int rank) {
        log.push_back("connect " + std::to_string(offline) + " " + std::to_string(level) + " " +
                      std::to_string(players) + " " + std::to_string(ai) + " " +
                      std::to_string(modo) + " " + std::to_string(aiLevel) + " " +
                      std::to_string(rank));
    }
    void onSetStripesOrSolids(int i, bool g) {
        log.push_back("stripesOrSolids " + std::to_string(i) + " " + std::to_string(g));
    }
    // The brackets make an empty text visible: foul("") logs "foul []".
    void onFoul(const std::string& f) { log.push_back("foul [" + f + "]"); }
    // The ball is only compared with null, which lets the test pass a pointer to something that is
    // no ball.
    void onWhiteBallHitBall(bool hit, PoolBall* b) {
        log.push_back("whiteHit " + std::to_string(hit) + " " + std::to_string(b != nullptr));
    }
    void onBallHitBall(platform::Vec3 v) { log.push_back("ballHitBall " + text(v)); }
    void onBallHitWall(platform::Vec3 v) { log.push_back("ballHitWall " + text(v)); }
    void onButtonPress(const std::string& id) { log.push_back("button " + id); }
    void onSetActiveBall(platform::GameObject* t) {
        log.push_back("activeBall " + std::to_string(t != nullptr));
    }
    void onResetPlayer(int i) { log.push_back("resetPlayer " + std::to_string(i)); }
    void onPlayerTurn(int i) { log.push_back("playerTurn " + std::to_string(i)); }
    void onFireBall() { log.push_back("fireBall"); }
    void onGameStart() { log.push_back("gameStart"); }
    void onShowTitleCard(const std::string& t) { log.push_back("title " + t); }
    void onGamePause(bool p) { log.push_back("pause " + std::to_string(p)); }
    void onGameOver(const std::string& r) { log.push_back("gameOver " + r); }
    void onBallEnterPocket(const std::string& id, PoolBall* b) {
        log.push_back("pocket " + id + " " + std::to_string(b != nullptr));
    }
    void onToggleAudio() { log.push_back("toggleAudio"); }
};

TEST_F(HubTest, EachRaiseReachesItsOwnEventWithItsArguments) {
    EveryEventListener l;
    using L = EveryEventListener;
    // All the events are subscribed before the first raise. A raise that went to the wrong event
    // would therefore still be logged, under the wrong name, instead of vanishing.
    BGM::onIsMyTurn.subscribe(&l, &L::onIsMyTurn);
    BGM::onBallStop.subscribe(&l, &L::onBallStop);
    BGM::onActiveGhostLayer.subscribe(&l, &L::onActiveGhostLayer);
    BGM::onQuieroParar.subscribe(&l, &L::onQuieroParar);
    BGM::onSpawnPlayers.subscribe(&l, &L::onSpawnPlayers);
    BGM::onConnect.subscribe(&l, &L::onConnect);
    BGM::onSetStripesOrSolids.subscribe(&l, &L::onSetStripesOrSolids);
    BGM::onFoul.subscribe(&l, &L::onFoul);
    BGM::onWhiteBallHitBall.subscribe(&l, &L::onWhiteBallHitBall);
    BGM::onBallHitBall.subscribe(&l, &L::onBallHitBall);
    BGM::onBallHitWall.subscribe(&l, &L::onBallHitWall);
    BGM::onButtonPress.subscribe(&l, &L::onButtonPress);
    BGM::onSetActiveBall.subscribe(&l, &L::onSetActiveBall);
    BGM::onResetPlayer.subscribe(&l, &L::onResetPlayer);
    BGM::onPlayerTurn.subscribe(&l, &L::onPlayerTurn);
    BGM::onFireBall.subscribe(&l, &L::onFireBall);
    BGM::onGameStart.subscribe(&l, &L::onGameStart);
    BGM::onShowTitleCard.subscribe(&l, &L::onShowTitleCard);
    BGM::onGamePause.subscribe(&l, &L::onGamePause);
    BGM::onGameOver.subscribe(&l, &L::onGameOver);
    BGM::onBallEnterPocket.subscribe(&l, &L::onBallEnterPocket);
    BGM::onToggleAudio.subscribe(&l, &L::onToggleAudio);

    // Opaque stand-ins, never dereferenced: the hub only carries the pointers.
    auto* ball = reinterpret_cast<PoolBall*>(&l);
    auto* node = reinterpret_cast<platform::GameObject*>(&l);
    EXPECT_TRUE(BGM::isMyTurn(7));
    BGM::ballStopped();
    BGM::ActiveGhostLayer();
    BGM::quieroParar();
    BGM::spawnPlayers(1, 2);
    // Six different integers, so two swapped parameters change the logged line: level 3, players
    // 2, ai 1, modo 4, aiLevel 5, rank 6 must give "connect 1 3 2 1 4 5 6".
    BGM::connect(true, 3, 2, 1, 4, 5, 6);
    BGM::setStripesOrSolids(1, true);
    BGM::foul("");
    BGM::whiteBallHitBall(false, ball);
    BGM::ballHitBall({1, 2, 3});
    BGM::ballHitWall({4, 5, 6});
    BGM::buttonPress("Fire");
    BGM::setActiveBall(node);
    BGM::resetPlayer(1);
    BGM::playersTurn(0);
    BGM::fireBall();
    BGM::startGame();
    BGM::showTitleCard("Player 2");
    BGM::pauseGame(true);
    BGM::gameover("AI: Wins!");
    BGM::ballEnterPocket("p3", ball);
    BGM::toggleAudio();

    // Follows the order of the raises above. Comparing whole vectors catches a missing, extra,
    // doubled or misplaced call as well as a wrong argument.
    const std::vector<std::string> expected = {"isMyTurn 7",
                                               "ballStop",
                                               "activeGhostLayer",
                                               "quieroParar",
                                               "spawnPlayers 1 2",
                                               "connect 1 3 2 1 4 5 6",
                                               "stripesOrSolids 1 1",
                                               "foul []",
                                               "whiteHit 0 1",
                                               "ballHitBall 1,2,3",
                                               "ballHitWall 4,5,6",
                                               "button Fire",
                                               "activeBall 1",
                                               "resetPlayer 1",
                                               "playerTurn 0",
                                               "fireBall",
                                               "gameStart",
                                               "title Player 2",
                                               "pause 1",
                                               "gameOver AI: Wins!",
                                               "pocket p3 1",
                                               "toggleAudio"};
    EXPECT_EQ(l.log, expected);
}

TEST_F(HubTest, RaisingWithoutSubscribersDoesNothing) {
    // With nobody to ask, the answer is false.
    EXPECT_FALSE(BGM::isMyTurn(0));
    BGM::ballStopped();
    BGM::connect(false, 1, 2, 0, 0, 1, 0);
    BGM::gameover("x");
    BGM::ballEnterPocket("p", nullptr);
    EXPECT_EQ(BGM::onBallStop.size(), 0u);

    // An event emptied by unsubscription behaves the same as one never used.
    std::vector<std::string> log;
    // Would answer true if called, so the false expected below can't come from the recorder.
    Recorder a{"a", &log, true};
    BGM::onIsMyTurn.subscribe(&a, &Recorder::onIsMyTurn);
    BGM::onIsMyTurn.unsubscribe(&a, &Recorder::onIsMyTurn);
    EXPECT_FALSE(BGM::isMyTurn(0));
    EXPECT_TRUE(log.empty());
}

// A subscription is identified by receiver and handler together. Each of the three attempts below
// matches only in part or is made on another event, so both subscriptions must survive, in their
// order.
TEST_F(HubTest, UnsubscribingAPairNeverSubscribedChangesNothing) {
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log};
    BGM::onBallStop.subscribe(&a, &Recorder::onBallStop);
    BGM::onBallStop.subscribe(&b, &Recorder::onBallStop);

    BGM::onBallStop.unsubscribe(&a, &Recorder::onFireBall);  // right receiver, other handler
    Recorder c{"c", &log};
    BGM::onBallStop.unsubscribe(&c, &Recorder::onBallStop);  // right handler, other receiver
    BGM::onFireBall.unsubscribe(&a, &Recorder::onBallStop);  // never on this event

    EXPECT_EQ(BGM::onBallStop.size(), 2u);
    BGM::ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

// The list keeps duplicates, and one unsubscription takes away one entry. The calls per raise
// therefore go from 2 to 1 to 0.
TEST_F(HubTest, APairSubscribedTwiceIsCalledTwiceAndNeedsTwoUnsubscriptions) {
    std::vector<std::string> log;
    Recorder a{"a", &log};
    BGM::onBallStop.subscribe(&a, &Recorder::onBallStop);
    BGM::onBallStop.subscribe(&a, &Recorder::onBallStop);
    BGM::ballStopped();
    EXPECT_EQ(log.size(), 2u);

    BGM::onBallStop.unsubscribe(&a, &Recorder::onBallStop);
    log.clear();
    BGM::ballStopped();
    EXPECT_EQ(log.size(), 1u);

    BGM::onBallStop.unsubscribe(&a, &Recorder::onBallStop);
    log.clear();
    BGM::ballStopped();
    EXPECT_TRUE(log.empty());
}

// The list starts as a, b, a, a fire. Removing the last a/onBallStop pair leaves a, b, a fire;
// removing the first would leave b, a, a fire, and removing by receiver alone could take the fire
// entry. The expected log tells these apart.
TEST_F(HubTest, UnsubscribeRemovesTheLastEqualOccurrence) {
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log};
    BGM::onBallStop.subscribe(&a, &Recorder::onBallStop);
    BGM::onBallStop.subscribe(&b, &Recorder::onBallStop);
    BGM::onBallStop.subscribe(&a, &Recorder::onBallStop);
    BGM::onBallStop.subscribe(&a, &Recorder::onFireBall);  // same receiver, other handler

    BGM::onBallStop.unsubscribe(&a, &Recorder::onBallStop);
    BGM::ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a fire"}));
}

// Unsubscribes itself, or subscribes a newcomer, from inside its own handler.
struct SelfEditing {
    std::vector<std::string>* log;
    // Needed only by invite, which subscribes it without a null check. The leaver leaves it null.
    Recorder* newcomer = nullptr;

    // Removes the pair that is being called at that moment, so the raise must not depend on its
    // own entry staying in the list.
    void leave() {
        log->push_back("leaver");
        BGM::onBallStop.unsubscribe(this, &SelfEditing::leave);
    }
    // Adds one entry and removes another within a single call. Leaving afterwards keeps a second
    // raise from inviting the newcomer again.
    void invite() {
        log->push_back("inviter");
        BGM::onBallStop.subscribe(newcomer, &Recorder::onBallStop);
        BGM::onBallStop.unsubscribe(this, &SelfEditing::invite);
    }
};

// A raise works on the subscribers present when it began. In the first one, "after" is still
// called although the leaver ahead of it has gone, and the newcomer is not called yet. The second
// finds only "after" and the newcomer, which was appended behind it.
TEST_F(HubTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> log;
    Recorder after{"after", &log}, newcomer{"newcomer", &log};
    SelfEditing leaver{&log}, inviter{&log, &newcomer};
    BGM::onBallStop.subscribe(&leaver, &SelfEditing::leave);
    BGM::onBallStop.subscribe(&inviter, &SelfEditing::invite);
    BGM::onBallStop.subscribe(&after, &Recorder::onBallStop);

    BGM::ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"leaver", "inviter", "after"}));

    log.clear();
    BGM::ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"after", "newcomer"}));
}

// Answers are not combined: neither "any true" nor "all true" fits the rows. {true, false} gives
// false, which rules out the first, and {false, true} gives true, which rules out the second.
TEST_F(HubTest, IsMyTurnAnswersWithTheLastSubscriberCalled) {
    struct Case {
        std::vector<bool> answers;
        bool expected;
    };
    const std::vector<Case> cases = {
        {{true}, true},
        {{false}, false},
        {{true, false}, false},
        {{false, true}, true},
        {{true, true, false}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        std::vector<Recorder> rs;
        // All recorders are added before any is subscribed. Growing the vector may move its
        // elements, which would leave the hub with addresses that are no longer valid.
        for (bool answer : c.answers) rs.push_back({"r", &log, answer});
        for (Recorder& r : rs) BGM::onIsMyTurn.subscribe(&r, &Recorder::onIsMyTurn);

        EXPECT_EQ(BGM::isMyTurn(1), c.expected) << "case with " << c.answers.size() << " answers";
        EXPECT_EQ(log.size(), c.answers.size()) << "every subscriber is called";
        // The recorders and their log die at the end of this iteration, so their pairs have to go
        // before the next case raises the event.
        BGM::onIsMyTurn.clear();
    }
}

// Base and override record different names, so the test can see which of the two ran.
struct BallBase {
    virtual ~BallBase() = default;
    virtual void onBallStop() { who = "base"; }
    std::string who;
};
struct Cue : BallBase {
    void onBallStop() override { who = "cue"; }
};

// A pointer to a virtual member function dispatches on the object when called, so subscribing
// through the base pointer and naming the base handler still reaches Cue's override.
TEST_F(HubTest, AVirtualHandlerCallsTheMostDerivedOverride) {
    Cue cue;
    BallBase* asBase = &cue;
    BGM::onBallStop.subscribe(asBase, &BallBase::onBallStop);
    BGM::ballStopped();
    EXPECT_EQ(cue.who, "cue");

    // The same pair, spelt through the derived pointer, is the one to remove.
    BGM::onBallStop.unsubscribe(&cue, &BallBase::onBallStop);
    // Zero shows that the derived pointer was taken as the same receiver; a mismatch would have
    // left the entry in place.
    EXPECT_EQ(BGM::onBallStop.size(), 0u);
}

// A receiver reached through a second base has a different address than the object; the hub
// must adjust it to the handler's class both when calling and when comparing.
struct Padding {
    virtual ~Padding() = default;
    // Gives the first base a size of its own, so the Listener part of Both lies at a non-zero
    // offset.
    int pad[4] = {};
};
struct Listener {
    virtual ~Listener() = default;
    int calls = 0;
    void onFireBall() { ++calls; }
};
// Base order matters: with Listener second, the address of a Both differs from that of its
// Listener part.
struct Both : Padding, Listener {};

TEST_F(HubTest, AReceiverSeenThroughASecondBaseIsOneReceiver) {
    Both both;
    BGM::onFireBall.subscribe(&both, &Listener::onFireBall);
    BGM::fireBall();
    // The count is read through the full object. A call with an unadjusted address would have
    // incremented memory outside the calls field.
    EXPECT_EQ(both.calls, 1);
    // The cast yields the shifted address, whereas subscribe was given the address of the whole
    // object. Both have to be recognised as one receiver for the entry to go.
    BGM::onFireBall.unsubscribe(static_cast<Listener*>(&both), &Listener::onFireBall);
    EXPECT_EQ(BGM::onFireBall.size(), 0u);
}

// Only changes to the list run in parallel here. The raise happens on the test's own thread,
// between the two parallel phases.
TEST_F(HubTest, ConcurrentSubscribersAndUnsubscribersLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 1000;
    struct Counter {
        // A plain int is enough, because the handlers run on one thread after the subscribing
        // threads have been joined.
        int calls = 0;
        void onFireBall() { ++calls; }
    };
    // Sized once and never grown, so the addresses given to the hub stay valid through both
    // phases.
    std::vector<Counter> counters(kThreads);

    // Starts one thread per index and joins them all before returning, so the caller sees a
    // finished list. The join also makes the threads' writes visible to the checks that follow.
    auto runAll = [&](auto work) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
        for (std::thread& th : threads) th.join();
    };
    runAll([&](int t) {
        for (int i = 0; i < kPerThread; ++i)
            BGM::onFireBall.subscribe(&counters[t], &Counter::onFireBall);
    });
    // 8 threads with 1000 subscriptions each must leave 8000 entries; an update lost between two
    // threads would make it fewer.
    ASSERT_EQ(BGM::onFireBall.size(), std::size_t(kThreads * kPerThread));
    BGM::fireBall();
    // The total alone would not show whose entries they are; 1000 calls per counter shows that
    // each thread's subscriptions arrived intact.
    for (const Counter& c : counters) EXPECT_EQ(c.calls, kPerThread);

    // Each thread removes only its own pair, as often as it was added, while the others edit the
    // same list. Any removal that was lost or found no match would leave an entry behind.
    runAll([&](int t) {
        for (int i = 0; i < kPerThread; ++i)
            BGM::onFireBall.unsubscribe(&counters[t], &Counter::onFireBall);
    });
    EXPECT_EQ(BGM::onFireBall.size(), 0u);
}

}  // namespace
