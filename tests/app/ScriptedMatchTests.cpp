#include <gtest/gtest.h>

#include <vector>

#include "app/InputScript.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/BaseGameManager.h"
#include "core/PoolGameScript.h"
#include "core/staticValues.h"
#include "cue/PoolCue.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "table/WhiteBall.h"

namespace {

// What the match looked like at each hand-over.
class TurnLog {
public:
    explicit TurnLog(platform::Engine& e) : engine(e) {
        BaseGameManager::onPlayerTurn.subscribe(this, &TurnLog::onPlayerTurn);
        BaseGameManager::onFireBall.subscribe(this, &TurnLog::onFireBall);
    }
    ~TurnLog() {
        BaseGameManager::onPlayerTurn.unsubscribe(this, &TurnLog::onPlayerTurn);
        BaseGameManager::onFireBall.unsubscribe(this, &TurnLog::onFireBall);
    }
    platform::Engine& engine;
    std::vector<int> turns;
    std::vector<bool> everyBallAtRest;
    int shots = 0;

private:
    void onFireBall() { ++shots; }
    void onPlayerTurn(int seat) {
        turns.push_back(seat);
        bool rest = true;
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) rest = rest && b->isDoneRolling();
        everyBallAtRest.push_back(rest);
    }
};

// Two people on one device: each shot aims by a touch on the table, sets the power on the
// slider and presses the fire button, after the hand-over to that player.
constexpr const char* kFourShots = R"(
turn+30 tap 845 356
+10 power 1
+10 fire
turn+30 tap 700 500 finger
+10 power 0.5
+10 fire
turn+30 tap 900 250
+10 power 0.7
+10 fire
turn+30 tap 600 300 finger
+10 power 0.3
+10 fire
)";

TEST(ScriptedMatch, TwoHumansPlayTheirTurnsAndEveryShotEndsWithTheCueBackUnderTheCueBall) {
    staticValues::isNuevoControl = true;
    staticValues::isPause = false;
    platform::Engine engine;
    GameScenes::registerAll(engine);
    engine.settings().setInt(SettingsKeys::nomHumans, 2);
    engine.settings().setInt(SettingsKeys::nomAI, 0);
    auto parsed = InputScript::parse(kFourShots);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InputScript>>(parsed));
    auto script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
    TurnLog log(engine);
    engine.setInputSource([&](long f, platform::Input& in) { script->feed(engine, f, in); });
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));

    // Each shot must end: four of them take well under two minutes of game time.
    for (int frame = 0; frame < 120 * 60 && !(script->finished() && log.turns.size() == 5); ++frame)
        engine.frame(1.0f / 60);

    EXPECT_TRUE(script->finished());
    EXPECT_EQ(log.shots, 4);
    // Who plays next is the race's judgement of each shot; the match opens with seat 0.
    ASSERT_EQ(log.turns.size(), 5u);
    EXPECT_EQ(log.turns.front(), 0);
    for (int seat : log.turns) EXPECT_TRUE(seat == 0 || seat == 1);
    for (bool rest : log.everyBallAtRest) EXPECT_TRUE(rest);
    PoolCue* cue = engine.findObjectsOfType<PoolCue>(true).front();
    WhiteBall* white = engine.findObjectOfType<WhiteBall>();
    ASSERT_NE(cue->transform().parent(), nullptr);
    EXPECT_EQ(&cue->transform().parent()->gameObject(), &white->gameObject());
    EXPECT_EQ(cue->m_state, PoolCue::State::ROTATE);
}

struct BadScript {
    const char* text;
    const char* says;
    friend void PrintTo(const BadScript& c, std::ostream* os) { *os << c.says; }
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, IsRefusedWithTheLineNamed) {
    auto parsed = InputScript::parse(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    const std::string& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScriptTest,
                         ::testing::Values(BadScript{"10 jump 1 2", "line 1: unknown action"},
                                           BadScript{"\n\nx tap 1 2", "line 3: bad frame"},
                                           BadScript{"+5 tap 1",
                                                     "line 1: tap needs a screen point"},
                                           BadScript{"5 power 3", "line 1: power needs a fraction"},
                                           BadScript{"5 fire now", "line 1: unexpected 'now'"},
                                           BadScript{"turn+-3 fire", "line 1: bad frame"}));

}  // namespace

namespace {

class ScriptedPowerTest : public ::testing::TestWithParam<float> {};

// The script's power step taps the slider at that fraction of its travel, the ends included,
// and never lands beside it (where the tap would aim the cue instead).
TEST_P(ScriptedPowerTest, PowerStepSetsTheCuesPowerWithoutTurningTheAim) {
    staticValues::isNuevoControl = true;
    staticValues::isPause = false;
    platform::Engine engine;
    GameScenes::registerAll(engine);
    engine.settings().setInt(SettingsKeys::nomHumans, 1);
    auto parsed = InputScript::parse("turn+5 power " + std::to_string(GetParam()));
    auto script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
    engine.setInputSource([&](long f, platform::Input& in) { script->feed(engine, f, in); });
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    WhiteBall* white = engine.findObjectOfType<WhiteBall>();
    const platform::Quat before = white->transform().rotation();
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    ASSERT_TRUE(script->finished());
    PoolCue* cue = engine.findObjectsOfType<PoolCue>(true).front();
    EXPECT_NEAR(cue->m_powerScalar, 0.125f + 0.875f * GetParam(), 0.01f);
    EXPECT_GT(std::abs(glm::dot(white->transform().rotation(), before)), 1 - 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Fractions, ScriptedPowerTest, ::testing::Values(0.0f, 0.5f, 1.0f));

}  // namespace
