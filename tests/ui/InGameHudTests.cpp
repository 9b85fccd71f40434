#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "audio/AudioVolume.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"
#include "scenes/MatchHud.h"
#include "support/EngineRun.h"
#include "table/PoolBall.h"
#include "ui/MenuScriptInGame.h"
#include "ui/MenuToggle.h"
#include "ui/SoundMixPanel.h"
#include "ui/TitleCard.h"

namespace {

// The scene number under which the fixture registers the HUD. The restart test expects this same
// number to be opened again.
constexpr int kMatch = 5;
constexpr float kFrame = 1.0f / 60.0f;

// Counts the hub's sound toggles.
struct AudioListener {
    int toggles = 0;
    void onToggleAudio() { ++toggles; }
};

// The match HUD alone on a 1280×720 screen, with the event system that routes clicks to it.
class InGameHudTest : public ::testing::Test {
protected:
    platform::Engine engine;
    platform::ScriptedInput script;

    void SetUp() override {
        engine.setInputSource([this](long frame, platform::Input& in) { script.feed(frame, in); });
        engine.sceneTable().add(kMatch, "Match", [](platform::Scene& s) {
            s.createObject("EventSystem").addComponent<platform::EventSystem>();
            MatchHud::build(s);
            // Only read for its number when it drops.
            platform::GameObject& rack = s.createObject("Rack");
            rack.setActive(false);
            auto& three = s.createObject("Ball3", &rack).addComponent<PoolBall>();
            three.ballIndex = 3;
            three.ballType = PoolBall::BallType::SOLID;
        });
        ASSERT_TRUE(engine.openScene(kMatch));
        run(0.1f);
    }
    void run(float seconds) { test_support::runFor(engine, seconds); }
    BaseGameManager& hub() { return hubOf(engine.activeScene()); }
    platform::GameObject& object(const char* name) {
        // Inactive objects too: the pause panel starts hidden.
        for (const auto& o : engine.activeScene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error(std::string("no HUD object ") + name);
    }
    std::string label(const char* name) {
        return object(name).getComponent<platform::Label>()->text;
    }
    // A mouse click at the centre of a HUD element, played out over three frames.
    void click(const char* name) {
        const platform::Vec2 at =
            object(name).getComponent<platform::RectTransform>()->screenRect().center();
        const long f = engine.time().frameCount() + 1;
        script.press(f, at);
        script.release(f + 1, at);
        for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    }
    platform::Vec2 card() {
        return object("TitleCard").getComponent<platform::RectTransform>()->screenPosition();
    }
    bool panelShown() { return object("PausePanel").activeSelf(); }
};

TEST_F(InGameHudTest, ScoreLabelsFollowTheRefereeScores) {
    MatchContext::of(engine.activeScene()).puntosP1 = 3;
    MatchContext::of(engine.activeScene()).puntosP2 = 12;
    run(kFrame);
    EXPECT_EQ(label("ScoreP1"), "3");
    EXPECT_EQ(label("ScoreP2"), "12");
    MatchContext::of(engine.activeScene()).puntosP2 = 0;
    run(kFrame);
    EXPECT_EQ(label("ScoreP2"), "0");
}

TEST_F(InGameHudTest, CardWaitsThenSlidesLinearlyToTwiceTheScreenWidth) {
    const platform::Vec2 init = card();
    const float fin = 2.0f * 1280.0f;
    EXPECT_FALSE(object("TitleText").activeSelf());
    hub().showTitleCard("Player 2");
    EXPECT_TRUE(object("TitleText").activeSelf());
    EXPECT_EQ(label("TitleText"), "Player 2");

    // One frame of slide is (fin - init) / 0.8 / 60 ≈ 40 px: the tolerance allows two.
    const float step = (fin - init.x) / 0.8f * kFrame;
    struct Row {
        float at;  // seconds since the message
        float fraction;
    };
    float elapsed = 0;
    for (Row row : {Row{0.3f, 0}, Row{0.55f, 0}, Row{1.0f, 0.5f}, Row{1.2f, 0.75f}, Row{1.5f, 1}}) {
        run(row.at - elapsed);
        elapsed = row.at;
        EXPECT_NEAR(card().x, init.x + (fin - init.x) * row.fraction, 2 * step) << "at " << row.at;
        EXPECT_FLOAT_EQ(card().y, init.y) << "at " << row.at;
    }
    EXPECT_FLOAT_EQ(card().x, fin);
    run(1.0f);
    EXPECT_FLOAT_EQ(card().x, fin);
}

TEST_F(InGameHudTest, SecondMessageResetsTheCardWithoutStoppingTheRunningSlide) {
    const platform::Vec2 init = card();
    hub().showTitleCard("Foul");
    run(0.7f);
    EXPECT_GT(card().x, init.x);
    hub().showTitleCard("Player 1");
    EXPECT_FLOAT_EQ(card().x, init.x);
    EXPECT_EQ(label("TitleText"), "Player 1");
    // The first slide goes on through the second one's wait, from where it was.
    run(0.3f);
    const float step = (2560.0f - init.x) / 0.8f * kFrame;
    EXPECT_NEAR(card().x, init.x + (2560.0f - init.x) * 0.5f, 2 * step);
    run(1.2f);
    EXPECT_FLOAT_EQ(card().x, 2560.0f);
}

TEST_F(InGameHudTest, CardShowsItsPanelOnlyWhileItCarriesAMessage) {
    const platform::Panel& panel = *object("TitleCard").getComponent<platform::Panel>();
    auto shown = [&] { return panel.isActiveAndEnabled() && object("TitleText").activeSelf(); };
    auto hidden = [&] { return !panel.isActiveAndEnabled() && !object("TitleText").activeSelf(); };
    EXPECT_TRUE(hidden()) << "an empty card before the first message";

    hub().showTitleCard("Foul");
    EXPECT_TRUE(shown());
    // A second message while the first slides: the first slide's end does not hide the second.
    run(0.7f);
    hub().showTitleCard("Player 1");
    run(0.8f);
    EXPECT_TRUE(shown()) << "hidden when the first slide ended";
    run(0.7f);
    EXPECT_FLOAT_EQ(card().x, 2560.0f);
    EXPECT_TRUE(hidden()) << "left up after the last slide";

    // The card's object switched off and on again, as a scene reload does, starts empty too.
    hub().showTitleCard("Player 2");
    object("TitleCard").setActive(false);
    object("TitleCard").setActive(true);
    EXPECT_TRUE(hidden());
    hub().showTitleCard("Player 1");
    EXPECT_TRUE(shown());
    EXPECT_EQ(label("TitleText"), "Player 1");
}

TEST_F(InGameHudTest, CardDoesNotMoveWhileTimeIsStopped) {
    const platform::Vec2 init = card();
    engine.time().timeScale = 0;
    hub().showTitleCard("Paused");
    run(2.0f);
    EXPECT_FLOAT_EQ(card().x, init.x);
    engine.time().timeScale = 1;
    run(1.5f);
    EXPECT_FLOAT_EQ(card().x, 2560.0f);
}

TEST_F(InGameHudTest, PauseButtonStopsAndRestartsTimeAndShowsThePanelMeanwhile) {
    EXPECT_FALSE(panelShown());
    click("PauseButton");
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(RunState::of(engine).isPause);
    EXPECT_TRUE(panelShown());
    click("PauseButton");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(RunState::of(engine).isPause);
    EXPECT_FALSE(panelShown());

    // A slowed-down game is neither paused nor resumed.
    engine.time().timeScale = 0.5f;
    click("PauseButton");
    EXPECT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_FALSE(RunState::of(engine).isPause);
    EXPECT_FALSE(panelShown());
}

TEST_F(InGameHudTest, BallIconsShowWithThePausePanelOnlyOnceGroupsAreKnown) {
    click("PauseButton");
    EXPECT_FALSE(object("BallIcons").activeSelf());
    click("PauseButton");

    hub().ballEnterPocket("pocket", object("Ball3").getComponent<PoolBall>());
    run(0.1f);
    EXPECT_FALSE(object("BallIcons").activeSelf());
    click("PauseButton");
    EXPECT_TRUE(object("BallIcons").activeSelf());
    EXPECT_TRUE(panelShown());
    click("PauseButton");
    EXPECT_FALSE(object("BallIcons").activeSelf());
}

// Restart and the menu ask first, in the panel's place: keeping playing goes back to the
// panel with the match untouched, and resuming drops a question left open.
TEST_F(InGameHudTest, RestartAndTheMenuAskBeforeTheyAct) {
    platform::Scene* before = &engine.activeScene();
    click("PauseButton");
    for (const char* button : {"RestartButton", "MenuButton"}) {
        SCOPED_TRACE(button);
        click(button);
        EXPECT_TRUE(object("PauseConfirm").activeSelf());
        EXPECT_FALSE(object("PauseContent").activeSelf());
        click("ConfirmStayButton");
        EXPECT_EQ(&engine.activeScene(), before);
        EXPECT_FALSE(object("PauseConfirm").activeSelf());
        EXPECT_TRUE(object("PauseContent").activeSelf());
        EXPECT_EQ(engine.time().timeScale, 0.0f);
    }
    click("MenuButton");
    click("PauseButton");
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    click("PauseButton");
    EXPECT_TRUE(object("PauseContent").activeSelf()) << "the question stayed over the panel";
    EXPECT_FALSE(object("PauseConfirm").activeSelf());
    click("ResumeButton");
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(&engine.activeScene(), before);
}

TEST_F(InGameHudTest, RestartReopensTheMatchWithTimeRunning) {
    platform::Scene* before = &engine.activeScene();
    click("PauseButton");
    click("RestartButton");
    click("ConfirmYesButton");
    EXPECT_NE(&engine.activeScene(), before);
    EXPECT_EQ(engine.activeScene().index(), kMatch);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(RunState::of(engine).isPause);
    EXPECT_FALSE(panelShown());
}

TEST_F(InGameHudTest, BackToMenuLeavesTimeRunningAndLogsTheMissingMenuOnce) {
    const std::size_t lines = engine.log().lines().size();
    click("PauseButton");
    click("MenuButton");
    click("ConfirmYesButton");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(RunState::of(engine).isPause);
    EXPECT_EQ(engine.log().lines().size(), lines + 1);
}

TEST_F(InGameHudTest, SoundButtonFlipsTheStoredVolumeTellsTheHubAndShowsTheState) {
    AudioListener listener;
    // On this scene's hub only: the restart below opens a scene with a hub of its own.
    const HubSubscription heard =
        hub().onToggleAudio.subscribeScoped(&listener, &AudioListener::onToggleAudio);
    click("PauseButton");
    const auto picture = [&] {
        return object("SoundButton").getComponent<platform::Image>()->sprite;
    };
    EXPECT_EQ(picture(), "SoundOn");
    // Never stored, the sound plays at full volume: the first press turns it off.
    engine.settings().deleteKey(SettingsKeys::AudioVolume);
    click("SoundButton");
    EXPECT_EQ(engine.settings().getFloat(SettingsKeys::AudioVolume, 1.0f), 0.0f);
    EXPECT_EQ(picture(), "SoundOff");
    click("SoundButton");
    EXPECT_EQ(engine.settings().getFloat(SettingsKeys::AudioVolume), 1.0f);
    EXPECT_EQ(picture(), "SoundOn");
    EXPECT_EQ(listener.toggles, 2);
    // Restarted with the sound switched off, the match opens its panel showing so.
    click("SoundButton");
    click("RestartButton");
    click("ConfirmYesButton");
    run(0.1f);
    click("PauseButton");
    EXPECT_EQ(picture(), "SoundOff");
}

// The pause panel's music and effects rows: each switch and volume stores its own key and the
// match's music follows at once, while the effects play on.
TEST_F(InGameHudTest, ThePausePanelSetsTheMusicAndTheEffectsApart) {
    engine.settings().setFloat(SettingsKeys::AudioVolume, 1.0f);
    const auto text = [&](const char* name) {
        return object(name).getComponentInChildren<platform::Label>(true)->text;
    };
    // The match's music, as its scene makes it.
    platform::GameObject& song = engine.createObject("Music");
    platform::AudioSource* music = &song.addComponent<platform::AudioSource>();
    music->setMusic(true);
    music->setVolume(0.6f);
    song.addComponent<AudioVolume>();
    click("PauseButton");
    EXPECT_EQ(text("MusicButton"), SoundMixPanel::kMusic.shown(RunState::of(engine).isUk));
    EXPECT_EQ(text("EffectsVolumeButton"), "100%");
    const float full = 0.6f;
    EXPECT_FLOAT_EQ(music->volume(), full);
    click("MusicVolumeButton");
    EXPECT_EQ(text("MusicVolumeButton"), "25%");
    EXPECT_FLOAT_EQ(music->volume(), full * 0.25f);
    click("MusicButton");
    EXPECT_EQ(SettingsKeys::MusicOn.read(engine, -1), 0);
    EXPECT_FALSE(object("MusicButton").getComponent<MenuToggle>()->isOn());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_TRUE(object("EffectsButton").getComponent<MenuToggle>()->isOn());
}

}  // namespace
