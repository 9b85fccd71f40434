#include <gtest/gtest.h>

#include <vector>

#include "app/InputScript.h"
#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "controls/ButtonFireScript.h"
#include "core/PoolGameScript.h"
#include "cue/PoolCue.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "scenes/TableDef.h"
#include "table/WhiteBall.h"
#include "ui/SpinControl.h"

namespace {

// What the match looked like at each hand-over.
class TurnLog {
public:
    explicit TurnLog(platform::Engine& e)
        : engine(e), listening_(HubListeners::of(e).add([this](BaseGameManager& hub) {
              return subscriptions(hub.onPlayerTurn.subscribeScoped(this, &TurnLog::onPlayerTurn),
                                   hub.onFireBall.subscribeScoped(this, &TurnLog::onFireBall));
          })) {}
    platform::Engine& engine;
    std::vector<int> turns;
    std::vector<bool> everyBallAtRest;
    int shots = 0;

private:
    HubSubscription listening_;
    void onFireBall() { ++shots; }
    void onPlayerTurn(int seat) {
        turns.push_back(seat);
        bool rest = true;
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) rest = rest && b->isDoneRolling();
        everyBallAtRest.push_back(rest);
    }
};

// A match scene for people at one device, played by a script.
struct ScriptedTable {
    platform::Engine engine;
    std::unique_ptr<InputScript> script;
    TurnLog log{engine};

    explicit ScriptedTable(int humans) {
        GameScenes::registerAll(engine);
        engine.settings().setInt(SettingsKeys::nomHumans, humans);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
    }
    ::testing::AssertionResult open(std::string_view text) {
        auto parsed = InputScript::parse(text);
        if (auto* error = std::get_if<std::string>(&parsed))
            return ::testing::AssertionFailure() << *error;
        script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
        engine.setInputSource([this](long f, platform::Input& in) { script->feed(engine, f, in); });
        if (!engine.openScene(SceneIndex::EightBallRace))
            return ::testing::AssertionFailure() << "no table scene";
        return ::testing::AssertionSuccess();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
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
    ScriptedTable table(2);
    ASSERT_TRUE(table.open(kFourShots));
    auto& [engine, script, log] = table;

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

TEST_P(BadScriptTest, IsRefusedInOnePrintableLineNamingTheLineAndTheValue) {
    auto parsed = InputScript::parse(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    const std::string& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    // Nothing of the script reaches the terminal raw: no control byte, no stray high byte.
    for (const char c : error)
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << int(static_cast<unsigned char>(c));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(
        BadScript{"10 jump 1 2", "line 1: unknown action 'jump'"},
        BadScript{"\n\nx tap 1 2", "line 3: bad frame 'x'"},
        BadScript{"+5 tap 1", "line 1: tap needs a screen point X Y"},
        BadScript{"5 power 3", "line 1: power '3' is not a fraction 0..1"},
        BadScript{"5 fire now", "line 1: unexpected 'now'"},
        BadScript{"turn+-3 fire", "line 1: bad frame 'turn+-3'"},
        // Numbers that parse but are no value of their kind.
        BadScript{"5 power nan", "line 1: power 'nan' is not a fraction 0..1"},
        BadScript{"5 power -inf", "line 1: power '-inf' is not a fraction 0..1"},
        BadScript{"5 tap nan nan", "line 1: tap X 'nan' is not a screen point 0..7680"},
        BadScript{"5 tap 10 inf", "line 1: tap Y 'inf' is not a screen point 0..4320"},
        BadScript{"5 move 1e300 4", "line 1: move X '1e300' is not a screen point 0..7680"},
        BadScript{"5 press -3 4", "line 1: press X '-3' is not a screen point 0..7680"},
        BadScript{"99999999999999999999 fire",
                  "line 1: frame '99999999999999999999' is out of range"},
        // What cannot be seen on a terminal is written out.
        BadScript{"10 fire\n\xEF\xBB\xBF"
                  "20 fire",
                  "line 2: bad frame '\\xEF\\xBB\\xBF"
                  "20'"},
        BadScript{"5 \x1B[31mjump\x07 1 2", "line 1: unknown action '\\x1B[31mjump\\x07'"},
        BadScript{"5 tap 1 2 \xFF\xFE", "line 1: unexpected '\\xFF\\xFE'"},
        // A flood of garbage is cut short.
        BadScript{
            "5 fire xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
            "xxxxx...'"}));

TEST(InputScript, AByteOrderMarkAtTheStartIsSkipped) {
    auto parsed = InputScript::parse(
        "\xEF\xBB\xBF"
        "10 fire\n20 power 0.5\n");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InputScript>>(parsed))
        << std::get<std::string>(parsed);
}

// A step whose frame lies beyond any run is a step that never comes: counting it from the frame
// of the step before, or of the last hand-over, must not wrap round to a frame long past.
class NeverTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NeverTest, AStepAtTheFarthestFrameNeverFires) {
    ScriptedTable table(1);
    ASSERT_TRUE(table.open(GetParam()));
    table.run(60);
    EXPECT_EQ(table.log.shots, 0);
    EXPECT_FALSE(table.script->finished());
}

INSTANTIATE_TEST_SUITE_P(Offsets, NeverTest,
                         ::testing::Values("5 power 0.5\n+9223372036854775807 fire",
                                           "turn+9223372036854775807 fire",
                                           "9223372036854775807 fire"));

}  // namespace

namespace {

// The match's slider from a soft touch to full power: the bottom at most 0.3 m/s, 0.5 and 1 m/s
// each a short drag up from it, the top the calibrated full power.
TEST(MatchSlider, ItsBottomIsASoftTouchAndSlowStrokesTakeAShortDrag) {
    ScriptedTable table(1);
    ASSERT_TRUE(table.open("turn+5 power 0"));
    table.run(30);
    ASSERT_TRUE(table.script->finished());
    const PoolCue& cue = *table.engine.findObjectsOfType<PoolCue>(true).front();
    const platform::Slider& slider =
        *table.engine.find("PowerSlider")->getComponent<platform::Slider>();
    const float travel = slider.maxValue() - slider.minValue();
    const float mass = TableDef{}.ballMass;
    const auto metresPerSecond = [&](float power) {
        return TableDef::toMetres(power * cue.power / mass);
    };
    const auto dragTo = [&](float mps) {
        const float power = TableDef::toUnits(mps) * mass / cue.power;
        return (ButtonFireScript::positionFor(power) - slider.minValue()) / travel;
    };
    EXPECT_LE(metresPerSecond(cue.m_powerScalar), 0.3f) << "the slider's bottom";
    EXPECT_NEAR(metresPerSecond(ButtonFireScript::powerAt(slider.maxValue())), 11, 0.01f);
    EXPECT_LT(dragTo(0.5f), 0.1f);
    EXPECT_LT(dragTo(1), 0.2f);
    // And no stroke is crowded into a sliver: 1 to 3 m/s spans a fifth of the travel.
    EXPECT_GT(dragTo(3) - dragTo(1), 0.2f);
}

// The spin control on a match: the small ball opens the large one, a press on it beyond the
// miscue limit puts the tip on the limit in the same direction, the fire button strikes with it,
// and the next stroke starts from the centre with the panel closed. At 1280×720 the large ball's
// centre is at (995, 362) from the bottom-left, its radius 111.6 pixels.
TEST(MatchSpinControl, SetsTheCuesTipWithinTheLimitAndResetsItAfterTheShot) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Spanish");
        ScriptedTable table(1);
        RunState::of(table.engine).isUk = english;
        ASSERT_TRUE(
            table.open("turn+20 click SpinButton\n+5 press 1055 392\n+3 release 1055 392\n"
                       "+60 fire"));
        table.run(45);
        const PoolCue& cue = *table.engine.findObjectsOfType<PoolCue>(true).front();
        const SpinControl& control = *table.engine.findObjectOfType<SpinControl>();
        ASSERT_TRUE(control.isOpen());
        // Captioned in the match's language.
        EXPECT_EQ(control.caption->text, english ? "SPIN" : "EFECTO");
        EXPECT_EQ(control.elevationText->text.rfind(english ? "ELEVATION" : "ELEVACI", 0), 0u);
        EXPECT_NEAR(glm::length(cue.tip.offset), CueTip::kMiscueLimit, 1e-3f);
        EXPECT_NEAR(cue.tip.offset.y / cue.tip.offset.x, 0.5f, 0.02f);
        // The shot took the spin: a right-hand side stroke spins the ball about the vertical,
        // seen the frame after the stroke, before the break can have pocketed the ball.
        const WhiteBall& white = *table.engine.findObjectOfType<WhiteBall>();
        int frames = 0;
        while (frames < 60 && cue.m_state != PoolCue::State::ROLL) {
            table.run(1);
            ++frames;
        }
        table.run(1);
        EXPECT_GT(std::abs(white.m_rigidbody->angularVelocity().y), 1);
        table.run(59 - frames);
        ASSERT_TRUE(table.script->finished());
        EXPECT_EQ(cue.m_state, PoolCue::State::ROLL);
        EXPECT_TRUE(cue.tip.isCentre());
        EXPECT_FALSE(control.isOpen());
    }
}

class ScriptedPowerTest : public ::testing::TestWithParam<float> {};

// The script's power step taps the slider at that fraction of its travel, the ends included,
// and never lands beside it (where the tap would aim the cue instead).
TEST_P(ScriptedPowerTest, PowerStepSetsTheCuesPowerWithoutTurningTheAim) {
    ScriptedTable table(1);
    ASSERT_TRUE(table.open("turn+5 power " + std::to_string(GetParam())));
    WhiteBall* white = table.engine.findObjectOfType<WhiteBall>();
    const platform::Quat before = white->transform().rotation();
    table.run(30);
    ASSERT_TRUE(table.script->finished());
    PoolCue* cue = table.engine.findObjectsOfType<PoolCue>(true).front();
    const float bottom = ButtonFireScript::positionFor(cue->minPowerScalar);
    EXPECT_NEAR(cue->m_powerScalar, ButtonFireScript::powerAt(bottom + (1 - bottom) * GetParam()),
                0.01f);
    EXPECT_GT(std::abs(glm::dot(white->transform().rotation(), before)), 1 - 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Fractions, ScriptedPowerTest, ::testing::Values(0.0f, 0.5f, 1.0f));

}  // namespace
