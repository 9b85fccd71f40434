/*
 * Pins down the contract of the event hub: a raise calls the handlers subscribed to its event, in
 * order of subscription, and passes its arguments on. Most receivers here append to a string log,
 * so comparing that log shows who was called, in what order and with what. Building on this, the
 * cases cover duplicates, removal, edits made during a raise, return values, inheritance, scoped
 * handles and listeners that follow an engine from hub to hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "common/MatchContext.h"
#include "platform/platform.h"

namespace {

// A hub of its own per test, as each scene has one.
class HubTest : public ::testing::Test {
protected:
    BaseGameManager hub;
};

// Writes every call into a shared log, tagged with the receiver's name.
struct Recorder {
    std::string name;
    // Not owned, and it must outlive the raises that reach this recorder. Several recorders share
    // one log, which is what makes the order between them visible.
    std::vector<std::string>* log;
    // What onIsMyTurn returns; the default lets the other tests leave it out.
    bool answer = false;

    void onBallStop() { log->push_back(name); }
    // Has the same signature as onBallStop, so it can be subscribed to that event too. The tests
    // use this to vary the handler while the receiver stays the same; the suffix tells the two
    // apart in the log.
    void onFireBall() { log->push_back(name + " fire"); }
    bool onIsMyTurn(int) {
        log->push_back(name);
        return answer;
    }
};

// Cuts each component to an integer, so {1, 2, 3} is logged as "1,2,3" without the six decimals
// std::to_string gives a float.
std::string text(platform::Vec3 v) {
    return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + "," +
           std::to_string(int(v.z));
}

// One handler per event, so that a raise reaching the wrong list or losing an argument shows.
struct EveryEventListener {
    std::vector<std::string> log;

    // Answers true because a raise without subscribers gives false; the result then proves that
    // the answer came from here.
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
    // The test passes the integers 3, 2, 1, 4, 5, 6, all different, so two swapped arguments would
    // change the logged line.
    void onConnect(bool offline, int level, int players, int ai, int modo, int aiLevel, int rank) {
        log.push_back("connect " + std::to_string(offline) + " " + std::to_string(level) + " " +
                      std::to_string(players) + " " + std::to_string(ai) + " " +
                      std::to_string(modo) + " " + std::to_string(aiLevel) + " " +
                      std::to_string(rank));
    }
    void onSetStripesOrSolids(int i, bool g) {
        log.push_back("stripesOrSolids " + std::to_string(i) + " " + std::to_string(g));
    }
    // The brackets make an empty text visible: foul("") is logged as "foul []".
    void onFoul(const std::string& f) { log.push_back("foul [" + f + "]"); }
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
    // One listener takes all the events, so a raise wired to the wrong one leaves a wrong line at
    // its place in the log.
    hub.onIsMyTurn.subscribe(&l, &L::onIsMyTurn);
    hub.onBallStop.subscribe(&l, &L::onBallStop);
    hub.onActiveGhostLayer.subscribe(&l, &L::onActiveGhostLayer);
    hub.onQuieroParar.subscribe(&l, &L::onQuieroParar);
    hub.onSpawnPlayers.subscribe(&l, &L::onSpawnPlayers);
    hub.onConnect.subscribe(&l, &L::onConnect);
    hub.onSetStripesOrSolids.subscribe(&l, &L::onSetStripesOrSolids);
    hub.onFoul.subscribe(&l, &L::onFoul);
    hub.onWhiteBallHitBall.subscribe(&l, &L::onWhiteBallHitBall);
    hub.onBallHitBall.subscribe(&l, &L::onBallHitBall);
    hub.onBallHitWall.subscribe(&l, &L::onBallHitWall);
    hub.onButtonPress.subscribe(&l, &L::onButtonPress);
    hub.onSetActiveBall.subscribe(&l, &L::onSetActiveBall);
    hub.onResetPlayer.subscribe(&l, &L::onResetPlayer);
    hub.onPlayerTurn.subscribe(&l, &L::onPlayerTurn);
    hub.onFireBall.subscribe(&l, &L::onFireBall);
    hub.onGameStart.subscribe(&l, &L::onGameStart);
    hub.onShowTitleCard.subscribe(&l, &L::onShowTitleCard);
    hub.onGamePause.subscribe(&l, &L::onGamePause);
    hub.onGameOver.subscribe(&l, &L::onGameOver);
    hub.onBallEnterPocket.subscribe(&l, &L::onBallEnterPocket);
    hub.onToggleAudio.subscribe(&l, &L::onToggleAudio);

    // Opaque stand-ins, never dereferenced: the hub only carries the pointers.
    auto* ball = reinterpret_cast<PoolBall*>(&l);
    auto* node = reinterpret_cast<platform::GameObject*>(&l);
    EXPECT_TRUE(hub.isMyTurn(7));
    hub.ballStopped();
    hub.ActiveGhostLayer();
    hub.quieroParar();
    hub.spawnPlayers(1, 2);
    hub.connect(true, 3, 2, 1, 4, 5, 6);
    hub.setStripesOrSolids(1, true);
    hub.foul("");
    // False together with a non-null ball has to come out as "whiteHit 0 1", which shows that the
    // flag is passed on and not derived from the pointer.
    hub.whiteBallHitBall(false, ball);
    hub.ballHitBall({1, 2, 3});
    hub.ballHitWall({4, 5, 6});
    hub.buttonPress("Fire");
    hub.setActiveBall(node);
    hub.resetPlayer(1);
    hub.playersTurn(0);
    hub.fireBall();
    hub.startGame();
    hub.showTitleCard("Player 2");
    hub.pauseGame(true);
    hub.gameover("AI: Wins!");
    hub.ballEnterPocket("p3", ball);
    hub.toggleAudio();

    // In the order of the raises above. Comparing the whole log also catches a call that is
    // missing, doubled or out of place.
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
    EXPECT_FALSE(hub.isMyTurn(0));
    hub.ballStopped();
    hub.connect(false, 1, 2, 0, 0, 1, 0);
    hub.gameover("x");
    hub.ballEnterPocket("p", nullptr);
    EXPECT_EQ(hub.onBallStop.size(), 0u);

    // An event emptied by unsubscription behaves the same as one never used.
    std::vector<std::string> log;
    // Answers true, so a call that still reached it after its removal would turn the result below
    // from false to true.
    Recorder a{"a", &log, true};
    hub.onIsMyTurn.subscribe(&a, &Recorder::onIsMyTurn);
    hub.onIsMyTurn.unsubscribe(&a, &Recorder::onIsMyTurn);
    EXPECT_FALSE(hub.isMyTurn(0));
    EXPECT_TRUE(log.empty());
}

TEST_F(HubTest, UnsubscribingAPairNeverSubscribedChangesNothing) {
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log};
    // A subscription is identified by receiver and handler together. Each of the removals below
    // gets one part wrong or names another event, so both entries have to survive.
    hub.onBallStop.subscribe(&a, &Recorder::onBallStop);
    hub.onBallStop.subscribe(&b, &Recorder::onBallStop);

    hub.onBallStop.unsubscribe(&a, &Recorder::onFireBall);  // right receiver, other handler
    Recorder c{"c", &log};
    hub.onBallStop.unsubscribe(&c, &Recorder::onBallStop);  // right handler, other receiver
    hub.onFireBall.unsubscribe(&a, &Recorder::onBallStop);  // never on this event

    EXPECT_EQ(hub.onBallStop.size(), 2u);
    hub.ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(HubTest, APairSubscribedTwiceIsCalledTwiceAndNeedsTwoUnsubscriptions) {
    std::vector<std::string> log;
    Recorder a{"a", &log};
    hub.onBallStop.subscribe(&a, &Recorder::onBallStop);
    hub.onBallStop.subscribe(&a, &Recorder::onBallStop);
    hub.ballStopped();
    EXPECT_EQ(log.size(), 2u);

    // Equal subscriptions are kept as separate entries, and one removal takes away one of them:
    // two calls per raise become one, then none.
    hub.onBallStop.unsubscribe(&a, &Recorder::onBallStop);
    log.clear();
    hub.ballStopped();
    EXPECT_EQ(log.size(), 1u);

    hub.onBallStop.unsubscribe(&a, &Recorder::onBallStop);
    log.clear();
    hub.ballStopped();
    EXPECT_TRUE(log.empty());
}

TEST_F(HubTest, UnsubscribeRemovesTheLastEqualOccurrence) {
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log};
    // These four calls build the list a, b, a, a fire.
    hub.onBallStop.subscribe(&a, &Recorder::onBallStop);
    hub.onBallStop.subscribe(&b, &Recorder::onBallStop);
    hub.onBallStop.subscribe(&a, &Recorder::onBallStop);
    hub.onBallStop.subscribe(&a, &Recorder::onFireBall);  // same receiver, other handler

    // Taking away the last equal entry leaves a, b, a fire. Removing the first would leave b, a, a
    // fire, and removing all equal ones b, a fire, so the log tells the three apart.
    hub.onBallStop.unsubscribe(&a, &Recorder::onBallStop);
    hub.ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a fire"}));
}

// Unsubscribes itself, or subscribes a newcomer, from inside its own handler.
struct SelfEditing {
    BaseGameManager* hub;
    std::vector<std::string>* log;
    // Used by invite() alone; it stays null in the receiver that only leaves.
    Recorder* newcomer = nullptr;

    void leave() {
        log->push_back("leaver");
        // Removes the entry whose call is still running. A raise walking the live list could then
        // skip the next subscriber or go on with an invalid iterator.
        hub->onBallStop.unsubscribe(this, &SelfEditing::leave);
    }
    void invite() {
        log->push_back("inviter");
        hub->onBallStop.subscribe(newcomer, &Recorder::onBallStop);
        // Leaves after inviting, or the next raise would log "inviter" again and subscribe the
        // newcomer a second time.
        hub->onBallStop.unsubscribe(this, &SelfEditing::invite);
    }
};

TEST_F(HubTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> log;
    Recorder after{"after", &log}, newcomer{"newcomer", &log};
    SelfEditing leaver{&hub, &log}, inviter{&hub, &log, &newcomer};
    // The leaver stands first on purpose: if its removal shifted the entries during the raise, the
    // inviter behind it would be passed over.
    hub.onBallStop.subscribe(&leaver, &SelfEditing::leave);
    hub.onBallStop.subscribe(&inviter, &SelfEditing::invite);
    hub.onBallStop.subscribe(&after, &Recorder::onBallStop);

    hub.ballStopped();
    // The newcomer is already subscribed at this point but was not called, since it joined during
    // the raise.
    EXPECT_EQ(log, (std::vector<std::string>{"leaver", "inviter", "after"}));

    log.clear();
    hub.ballStopped();
    // Both editors are gone, and the newcomer comes last because a subscription is added at the
    // end.
    EXPECT_EQ(log, (std::vector<std::string>{"after", "newcomer"}));
}

TEST_F(HubTest, IsMyTurnAnswersWithTheLastSubscriberCalled) {
    struct Case {
        std::vector<bool> answers;
        bool expected;
    };
    // The mixed rows rule out other ways of combining answers. {true, false} giving false excludes
    // "any" and "the first"; {false, true} giving true excludes "all".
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
        for (bool answer : c.answers) rs.push_back({"r", &log, answer});
        // Subscribing waits until the vector is complete, because a push_back that reallocates
        // would leave the hub with addresses of moved recorders.
        for (Recorder& r : rs) hub.onIsMyTurn.subscribe(&r, &Recorder::onIsMyTurn);

        EXPECT_EQ(hub.isMyTurn(1), c.expected) << "case with " << c.answers.size() << " answers";
        EXPECT_EQ(log.size(), c.answers.size()) << "every subscriber is called";
        // The hub serves all the cases while the recorders die with each pass; without clearing,
        // the next raise would call destroyed objects.
        hub.onIsMyTurn.clear();
    }
}

struct BallBase {
    virtual ~BallBase() = default;
    virtual void onBallStop() { who = "base"; }
    std::string who;
};
struct Cue : BallBase {
    void onBallStop() override { who = "cue"; }
};

TEST_F(HubTest, AVirtualHandlerCallsTheMostDerivedOverride) {
    Cue cue;
    BallBase* asBase = &cue;
    // A pointer to a virtual member function is resolved on the object when called, so naming the
    // base's handler still runs the override in Cue.
    hub.onBallStop.subscribe(asBase, &BallBase::onBallStop);
    hub.ballStopped();
    EXPECT_EQ(cue.who, "cue");

    // The same pair, spelt through the derived pointer, is the one to remove.
    hub.onBallStop.unsubscribe(&cue, &BallBase::onBallStop);
    EXPECT_EQ(hub.onBallStop.size(), 0u);
}

// A receiver reached through a second base has a different address than the object; the hub
// must adjust it to the handler's class both when calling and when comparing.
struct Padding {
    // With its virtual table and its data, this base takes up room ahead of Listener, so the
    // Listener part of Both does not start at the object's own address.
    virtual ~Padding() = default;
    int pad[4] = {};
};
struct Listener {
    virtual ~Listener() = default;
    int calls = 0;
    void onFireBall() { ++calls; }
};
struct Both : Padding, Listener {};

TEST_F(HubTest, AReceiverSeenThroughASecondBaseIsOneReceiver) {
    Both both;
    // The receiver is given as a Both pointer although the handler belongs to Listener. Calling
    // with the unadjusted address would count in the wrong memory.
    hub.onFireBall.subscribe(&both, &Listener::onFireBall);
    hub.fireBall();
    EXPECT_EQ(both.calls, 1);
    // The same receiver, this time converted by the caller. It matches only if the address was
    // adjusted to Listener before it was stored or compared.
    hub.onFireBall.unsubscribe(static_cast<Listener*>(&both), &Listener::onFireBall);
    EXPECT_EQ(hub.onFireBall.size(), 0u);
}

TEST_F(HubTest, AScopedSubscriptionLastsAsLongAsItsHandle) {
    std::vector<std::string> log;
    Recorder a{"a", &log}, b{"b", &log};
    hub.onBallStop.subscribe(&b, &Recorder::onBallStop);
    {
        // The handle needs a name: a temporary would be destroyed at the end of the statement and
        // take the subscription with it.
        const HubSubscription scoped = hub.onBallStop.subscribeScoped(&a, &Recorder::onBallStop);
        hub.ballStopped();
        EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    }
    log.clear();
    hub.ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));

    // Ended early, and ended again by its own end, it takes away its own subscription only:
    // the same pair subscribed plainly stays.
    hub.onBallStop.subscribe(&a, &Recorder::onBallStop);
    // The list is now b, a (plain), a (scoped). The last two are equal as pairs, so only the
    // handle knows which entry is its own.
    std::vector<HubSubscription> held =
        subscriptions(hub.onBallStop.subscribeScoped(&a, &Recorder::onBallStop));
    ASSERT_EQ(hub.onBallStop.size(), 3u);
    held.front().end();
    // The second end, and the destruction by clear(), must find nothing left to remove. Were they
    // to search for an equal pair, the plain subscription of a would go as well and the size would
    // drop to 1.
    held.front().end();
    held.clear();
    EXPECT_EQ(hub.onBallStop.size(), 2u);
}

TEST(HubSubscriptionTest, OutlivingItsHubIsHarmless) {
    std::vector<std::string> log;
    Recorder a{"a", &log};
    // Declared outside the block, so it is still there once the hub has been destroyed.
    HubSubscription scoped;
    {
        BaseGameManager gone;
        scoped = gone.onBallStop.subscribeScoped(&a, &Recorder::onBallStop);
    }
    // A handle that simply kept a pointer to its hub would reach into a destroyed object here, and
    // again in its own destructor.
    scoped.end();
    EXPECT_TRUE(log.empty());
}

// Subscribes to its scene's hub as it is enabled, the way the game's components do.
class HubProbe : public platform::Component {
public:
    // Set by the scene's builder after addComponent. onEnable does not use it, but it has to be
    // set before the hub raises onBallStop, as the handler does not check for null.
    std::vector<std::string>* log = nullptr;

protected:
    void onEnable() override {
        listening_ = hubOf(*this).onBallStop.subscribeScoped(this, &HubProbe::onBallStop);
    }

private:
    void onBallStop() { log->push_back("component"); }
    // Held as a member so that the subscription ends with the component and the hub cannot call
    // one that is gone.
    HubSubscription listening_;
};

TEST(HubListenersTest, AListenerJoinsTheActiveHubAndHearsEveryLaterHubFirst) {
    platform::Engine engine;
    std::vector<std::string> log;
    for (int index : {1, 2})
        engine.sceneTable().add(index, "Scene", [&log](platform::Scene& s) {
            s.createObject("Probe").addComponent<HubProbe>().log = &log;
        });
    // Clears the log first, so each comparison sees the newly opened scene alone. A failed ASSERT
    // leaves only this lambda; the log is then empty and the caller's comparison fails too.
    const auto openAndStop = [&](int index) {
        log.clear();
        ASSERT_TRUE(engine.openScene(index));
        // Runs before the raise so that the probe has been enabled and has subscribed by then.
        engine.frame(1.0f / 60);
        hubOf(engine.activeScene()).ballStopped();
    };
    openAndStop(1);
    ASSERT_EQ(log, (std::vector<std::string>{"component"}));

    // Declared ahead of its handle, so it is destroyed after the subscriptions that point to it.
    Recorder listener{"listener", &log};
    // The function is run for the hub already active and again for each one made later. It returns
    // its subscriptions to be held on its behalf, and the one handle received here ends them all
    // together with the following of new hubs.
    HubSubscription listening = HubListeners::of(engine).add([&listener](BaseGameManager& hub) {
        return subscriptions(hub.onBallStop.subscribeScoped(&listener, &Recorder::onBallStop));
    });
    // The hub that was there already: joined behind those subscribed before it.
    log.clear();
    hubOf(engine.activeScene()).ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"component", "listener"}));

    // A hub made later: attached as it is made, before the scene's components subscribe.
    openAndStop(2);
    EXPECT_EQ(log, (std::vector<std::string>{"listener", "component"}));

    // Once its handle ends, neither the hub it heard nor a later one reaches it.
    listening.end();
    log.clear();
    hubOf(engine.activeScene()).ballStopped();
    EXPECT_EQ(log, (std::vector<std::string>{"component"}));
    openAndStop(1);
    EXPECT_EQ(log, (std::vector<std::string>{"component"}));
}
}  // namespace
