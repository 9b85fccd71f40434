/*
 * Checks that match state and its event hub belong to one scene of one engine. A component and its
 * scene resolve to the same context and hub, while opening another scene brings starting values
 * and a hub without the earlier subscriptions. A counter subscribed to one hub proves the
 * separation by keeping its count when a different hub raises the same event.
 */
#include <gtest/gtest.h>

#include "common/MatchContext.h"
#include "platform/platform.h"

namespace {

class Probe : public platform::Component {};

struct StopCounter {
    int stops = 0;
    void onBallStop() { ++stops; }
};

// A component reaches its own scene's context; a scene opened after it starts from a fresh one
// whose hub knows nobody from the scene before.
TEST(MatchContext, EachSceneHasItsOwnAndTheNextStartsAfresh) {
    platform::Engine engine;
    for (int index : {1, 2})
        engine.sceneTable().add(index, "Scene", [](platform::Scene& s) {
            s.createObject("Probe").addComponent<Probe>();
        });
    ASSERT_TRUE(engine.openScene(1));
    platform::Scene& first = engine.activeScene();
    const Probe& probe = *engine.findObjectOfType<Probe>();
    EXPECT_EQ(&MatchContext::of(probe), &MatchContext::of(first));
    EXPECT_EQ(&hubOf(probe), &hubOf(first));

    // Declared before the subscription, so it is destroyed after it and the hub is not left with a
    // pointer to a dead counter.
    StopCounter counter;
    HubSubscription heard =
        hubOf(first).onBallStop.subscribeScoped(&counter, &StopCounter::onBallStop);
    // This and the winner differ from the starting values 0 and -1 expected below, so a context
    // carried over into scene 2 would show.
    MatchContext::of(first).puntosP1 = 5;
    MatchContext::of(first).winner = 1;
    hubOf(first).ballStopped();
    ASSERT_EQ(counter.stops, 1);

    ASSERT_TRUE(engine.openScene(2));
    engine.frame(1.0f / 60);
    const MatchContext& next = MatchContext::of(engine.activeScene());
    EXPECT_EQ(next.puntosP1, 0);
    EXPECT_EQ(next.winner, -1);
    hubOf(engine.activeScene()).ballStopped();
    EXPECT_EQ(counter.stops, 1);
}

TEST(MatchContext, TwoEnginesNeverShareOne) {
    platform::Engine a, b;
    StopCounter counter;
    HubSubscription heard =
        hubOf(a.activeScene()).onBallStop.subscribeScoped(&counter, &StopCounter::onBallStop);
    hubOf(b.activeScene()).ballStopped();
    EXPECT_EQ(counter.stops, 0);
    hubOf(a.activeScene()).ballStopped();
    EXPECT_EQ(counter.stops, 1);
}

}  // namespace
