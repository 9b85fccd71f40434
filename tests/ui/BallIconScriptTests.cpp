/*
 * Checks how the ball icon panel answers events on the match hub: which icons it dims, which
 * groups it hands out and where it puts the player labels. The fixture builds a small scene,
 * pocket() sends a ball through the hub, and GroupListener records the groups that come back.
 * Those effects are checked straight after the event, without a frame in between. The panel's
 * visibility follows the time scale and is checked only after a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/HubListeners.h"
#include "common/MatchContext.h"
#include "platform/platform.h"
#include "table/PoolBall.h"
#include "ui/BallIconScript.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Both rows differ from the labels' starting height of 35, so a label that never moved matches
// neither.
constexpr int kUp = 60;
constexpr int kDown = 10;

// Records the groups the hub hands out.
struct GroupListener {
    // Kept in order of arrival, so an extra call or a swapped order fails the comparison. {0,
    // false} means the first seat on solids, {1, true} the second on stripes.
    std::vector<std::pair<int, bool>> calls;
    void onSetStripesOrSolids(int playerIndex, bool greater8) {
        calls.emplace_back(playerIndex, greater8);
    }
};

// An icon panel with its fourteen icons and the two player labels in one column, and a rack of
// balls kept on an inactive object: only their identity is read.
class BallIconScriptTest : public ::testing::Test {
protected:
    // The engine and the listener are declared before the subscription that uses them, so they are
    // destroyed after it. Keep this order.
    platform::Engine engine;
    GroupListener groups;
    BallIconScript* icons = nullptr;
    std::vector<PoolBall*> balls;
    // Heard on the scene's hub from before its components subscribe.
    HubSubscription listening = HubListeners::of(engine).add([this](BaseGameManager& hub) {
        return subscriptions(hub.onSetStripesOrSolids.subscribeScoped(
            &groups, &GroupListener::onSetStripesOrSolids));
    });

    void SetUp() override {
        engine.sceneTable().add(5, "Match", [](platform::Scene& s) {
            platform::GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<platform::Canvas>();
            platform::GameObject& panel = s.createObject("Icons", &canvas);
            panel.addComponent<platform::RectTransform>();
            // The script sits on the canvas and not on the panel it shows and hides, so its own
            // object stays active.
            auto& script = canvas.addComponent<BallIconScript>();
            script.controlBall = &panel;
            script.posYUp = kUp;
            script.posYAbajo = kDown;
            // Solid n has its icon at lisas[n - 1] and stripe n at rayadas[n - 9]: ball 3 dims
            // lisas[2], ball 12 dims rayadas[3].
            for (std::size_t i = 0; i < 7; ++i) {
                script.lisas[i] = &s.createObject("Solid", &panel).addComponent<platform::Image>();
                script.rayadas[i] =
                    &s.createObject("Stripe", &panel).addComponent<platform::Image>();
            }
            auto label = [&](const char* name, platform::Vec3 at) {
                platform::GameObject& o = s.createObject(name, &panel);
                o.addComponent<platform::RectTransform>();
                auto& l = o.addComponent<platform::Label>();
                o.transform().setLocalPosition(at);
                return &l;
            };
            // Both labels start at the same point, so any difference in height later comes from
            // the script.
            script.TextP1 = label("TextP1", {-100, 35, 0});
            script.TextP2 = label("TextP2", {-100, 35, 0});

            platform::GameObject& rack = s.createObject("Rack");
            rack.setActive(false);
            for (int n = 0; n <= 15; ++n) {
                auto& b = s.createObject("Ball", &rack).addComponent<PoolBall>();
                b.ballIndex = n;
                // The cue ball and the eight are picked out first; otherwise 0 and 8 would fall
                // through to SOLID.
                b.ballType = n == 0   ? PoolBall::BallType::WHITE
                             : n == 8 ? PoolBall::BallType::BLACK
                             : n > 8  ? PoolBall::BallType::STRIPE
                                      : PoolBall::BallType::SOLID;
            }
        });
        ASSERT_TRUE(engine.openScene(5));
        icons = engine.findObjectOfType<BallIconScript>();
        ASSERT_NE(icons, nullptr);
        // The rack is inactive, so the search has to include inactive objects. pocket() uses the
        // index as the ball's number, which relies on getting them in creation order, 0 to 15.
        balls = engine.activeScene().findComponents<PoolBall>(true);
        ASSERT_EQ(balls.size(), 16u);
        engine.frame(kFrame);
    }
    BaseGameManager& hub() { return hubOf(engine.activeScene()); }
    void pocket(std::size_t n) { hub().ballEnterPocket("pocket", balls[n]); }
    float heightOf(platform::Label* l) { return l->transform().localPosition().y; }
    // An exact comparison, so a change to the script's dimmed colour has to be repeated here.
    static bool dimmed(const platform::Image* i) {
        return i->color.r == 0.35f && i->color.g == 0.35f && i->color.b == 0.35f &&
               i->color.a == 0.7f;
    }
};

TEST_F(BallIconScriptTest, EightAndCueBallDecideNothingAndTheNextNumberedBallDoes) {
    // The balls of neither group go first, to show that they do not use up the decision either:
    // ball 3 still makes it.
    pocket(8);
    pocket(0);
    EXPECT_TRUE(groups.calls.empty());
    EXPECT_FALSE(icons->colorAsignado);
    hub().playersTurn(0);
    pocket(3);
    // One ball gives two calls, the shooter's first and then the other seat's with the opposite
    // group. 3 is below 8, so seat 0 gets false.
    EXPECT_EQ(groups.calls, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    EXPECT_TRUE(icons->colorAsignado);
    EXPECT_TRUE(dimmed(icons->lisas[2]));
    // Player 1 holds solids: its label goes to the solids row.
    EXPECT_EQ(heightOf(icons->TextP1), kDown);
    EXPECT_EQ(heightOf(icons->TextP2), kUp);
}

TEST_F(BallIconScriptTest, SecondPlayerPocketingTwelveTakesStripesAndLabelsSwapRows) {
    hub().playersTurn(1);
    pocket(12);
    // The shooter comes first here too, although it is the second seat: 12 is above 8, so seat 1
    // gets true and seat 0 the opposite.
    EXPECT_EQ(groups.calls, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}}));
    EXPECT_TRUE(dimmed(icons->rayadas[3]));
    EXPECT_EQ(heightOf(icons->TextP2), kUp);
    EXPECT_EQ(heightOf(icons->TextP1), kDown);
    // Only the height changes; the label keeps its place across the panel.
    EXPECT_EQ(icons->TextP2->transform().localPosition().x, -100);
}

TEST_F(BallIconScriptTest, WhereTheRefereeChoosesTheGroupsThePanelOnlyShowsItsChoice) {
    // Set once the scene is already open, so the panel has to heed it when the ball drops.
    MatchContext::of(engine.activeScene()).game.groupsFromReferee = true;
    hub().playersTurn(0);
    pocket(3);
    EXPECT_TRUE(groups.calls.empty());
    EXPECT_FALSE(icons->colorAsignado);
    // The icon dims whoever assigns the groups.
    EXPECT_TRUE(dimmed(icons->lisas[2]));
    // The referee's choice, later in the match: the second seat on stripes.
    hub().setStripesOrSolids(1, true);
    hub().setStripesOrSolids(0, false);
    // The flag also follows groups announced on the hub, not just the panel's own decision.
    EXPECT_TRUE(icons->colorAsignado);
    EXPECT_EQ(heightOf(icons->TextP2), kUp);
    EXPECT_EQ(heightOf(icons->TextP1), kDown);
}

TEST_F(BallIconScriptTest, LaterBallsOnlyDimTheirIcons) {
    pocket(5);
    pocket(9);
    pocket(15);
    // Both calls come from ball 5, one for each seat; 9 and 15 add none.
    EXPECT_EQ(groups.calls.size(), 2u);
    EXPECT_TRUE(dimmed(icons->lisas[4]));
    EXPECT_TRUE(dimmed(icons->rayadas[0]));
    EXPECT_TRUE(dimmed(icons->rayadas[6]));
    // Ball 1 has not been pocketed, so its icon keeps its colour.
    EXPECT_FALSE(dimmed(icons->lisas[0]));
}

TEST_F(BallIconScriptTest, PanelShowsOnlyWhilePausedOnceGroupsAreKnown) {
    EXPECT_FALSE(icons->controlBall->activeSelf());
    // A pause alone is not enough: no ball has decided the groups yet.
    engine.time().timeScale = 0;
    engine.frame(kFrame);
    EXPECT_FALSE(icons->controlBall->activeSelf());

    engine.time().timeScale = 1;
    // Now the groups are known but time is running, so the panel still has to stay hidden.
    pocket(4);
    engine.frame(kFrame);
    EXPECT_FALSE(icons->controlBall->activeSelf());
    engine.time().timeScale = 0;
    engine.frame(kFrame);
    EXPECT_TRUE(icons->controlBall->activeSelf());
    // A slowed game leaves it as it is.
    engine.time().timeScale = 0.5f;
    engine.frame(kFrame);
    EXPECT_TRUE(icons->controlBall->activeSelf());
    engine.time().timeScale = 1;
    engine.frame(kFrame);
    EXPECT_FALSE(icons->controlBall->activeSelf());
}

TEST_F(BallIconScriptTest, MissingBallIsIgnored) {
    // The event reaches the panel with no ball, which must neither be dereferenced nor decide the
    // groups.
    hub().ballEnterPocket("pocket", nullptr);
    EXPECT_FALSE(icons->colorAsignado);
}

}  // namespace
