#include <map>

#include "RulesFixture.h"
#include "app/InputScript.h"
#include "common/SceneIndex.h"

namespace {

class CueBallPocketTest : public RulesFixture, public ::testing::WithParamInterface<int> {};

// Three scratches in a row in a real match: each drop is announced once, the cue ball is back
// on its spot and in play for the next player, and nothing is announced while it is put back
// or handed over.
TEST_P(CueBallPocketTest, EachDropIsAnnouncedOnceAndNoneAtTheRespot) {
    open(GetParam());
    const Vec3 home = cue().m_initalPos;
    for (int pocket : {1, 3, 5}) {
        const std::size_t before = hub.pockets.size();
        ASSERT_TRUE(scratch(pocket)) << "pocket " << pocket;
        EXPECT_EQ(pocketedSince(before), std::vector<std::string>{"WhiteBall"}) << pocket;
        // Past the hand-over and well into the next player's aim.
        run(1.5f);
        EXPECT_EQ(hub.pockets.size(), before + 1) << pocket;
        EXPECT_LT(platform::distance(cue().transform().position(), home), 0.01f);
        EXPECT_TRUE(cue().sphereCollider->enabled());
    }
    EXPECT_EQ(hub.shots, 3);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CueBallPocketTest,
                         ::testing::Values(SceneIndex::EightBallRace, SceneIndex::EightBallClassic,
                                           SceneIndex::NineBall));

// The hub's story of a match, event by event, to check pockets against shots.
class ShotLog {
public:
    explicit ShotLog(platform::Engine& engine)
        : listening_(HubListeners::of(engine).add([this](BaseGameManager& hub) {
              return subscriptions(hub.onFireBall.subscribeScoped(this, &ShotLog::onFire),
                                   hub.onPlayerTurn.subscribeScoped(this, &ShotLog::onTurn),
                                   hub.onBallEnterPocket.subscribeScoped(this, &ShotLog::onPocket));
          })) {}
    // Pocket events that came between a hand-over and the next shot.
    int betweenShots = 0;
    // Balls announced more than once in one shot.
    int repeats = 0;
    int drops = 0;

private:
    HubSubscription listening_;
    bool rolling_ = false;
    std::map<PoolBall*, int> shot_;
    void onFire() {
        rolling_ = true;
        shot_.clear();
    }
    void onTurn(int) { rolling_ = false; }
    void onPocket(const std::string&, PoolBall* ball) {
        ++drops;
        if (!rolling_) ++betweenShots;
        if (++shot_[ball] > 1) ++repeats;
    }
};

// The shots of a new player who presses the middle of the screen and fires, three times: on
// today's table they run the cue ball into a corner pocket by way of the cushions. However the
// table plays them, no drop is told twice and nothing drops while the cue ball is put back.
TEST_F(RulesFixture, PressAndFireShotsTellEachDropOnce) {
    ShotLog log(engine);
    auto parsed = InputScript::parse(
        "turn+30 press 640 360\n+10 fire\n"
        "turn+30 press 640 360\n+10 fire\n"
        "turn+30 press 640 360\n+10 fire\n");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InputScript>>(parsed));
    auto script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
    engine.setInputSource([&](long f, platform::Input& in) { script->feed(engine, f, in); });
    open(SceneIndex::EightBallRace);
    for (int i = 0; i < 60 * 60 && !(script->finished() && hub.turns.size() >= 4); ++i)
        engine.frame(kFrame);
    EXPECT_EQ(hub.shots, 3);
    EXPECT_EQ(log.repeats, 0);
    EXPECT_EQ(log.betweenShots, 0);
    RecordProperty("drops", log.drops);
}

// A pocketed cue ball waiting for its re-spot is off the table: a ball rolling into the same
// pocket drops in past it, and waking it there at the hand-over announces nothing.
TEST_F(RulesFixture, PocketedCueBallNeitherBlocksThePocketNorDropsAgain) {
    open(SceneIndex::EightBallRace);
    WhiteBall& white = cue();
    const std::size_t before = hub.pockets.size();
    const Vec3 u = into(4);
    layout({{"WhiteBall", mouth(4) - u * 0.5f}, {"Ball5", mouth(4) - u * 1.5f}});
    // The 5 is in play, so the shot stays on after the cue ball drops, and then follows it in.
    PoolBall& five = *ball("Ball5");
    setRolling(five, Vec3(0));
    strike(u, 3);
    for (int i = 0; i < 60 && hub.pockets.size() == before; ++i) engine.frame(kFrame);
    ASSERT_EQ(pocketedSince(before), std::vector<std::string>{"WhiteBall"});
    setRolling(five, u * 3.0f);
    for (int i = 0; i < 180 && hub.pockets.size() == before + 1; ++i) engine.frame(kFrame);
    EXPECT_EQ(pocketedSince(before), (std::vector<std::string>{"WhiteBall", "Ball5"}));
    EXPECT_FALSE(white.sphereCollider->enabled());
    white.gameObject().setActive(false);
    white.gameObject().setActive(true);
    ASSERT_TRUE(finishShot());
    EXPECT_EQ(pocketedSince(before), (std::vector<std::string>{"WhiteBall", "Ball5"}));
}

}  // namespace
