// The alternative main menu (stored "MenuAlt" 1): its panels and titles, its per-game pre-game
// panels in English, its rules reader of eight labels in the rules in force, its sound,
// rules and run-only language switches, and its exit at once.

#include <string>
#include <vector>

#include "ui/MainMenuStateNew.h"
#include "ui/MenuFixture.h"
#include "ui/MostrarReglas.h"

namespace {

// Walks the menu by button names, then compares what is visible, stored in the settings or held in
// the run's state. The fixture only selects this menu; each test sets up its own state and calls
// open() itself. Panel checks go through this list: shownPanels() keeps the names that are
// visible, in this order, so one comparison proves that the expected panel is up and the other
// listed ones are down. A panel missing from the list could stay open unnoticed. Rule texts are
// checked in the same way through shownRules().
const char* const kPanels[] = {"mainPanel",      "playMenu",    "ball8Menu",    "classicMenu",
                               "bandaMenu",      "snookerMenu", "tutorialMenu", "rulesMenu",
                               "rulesMenuFocus", "optionsPanel"};

class AltMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Stored before the test calls open(), so the choice is already in place when the menu is
        // built.
        engine.settings().setInt(SettingsKeys::MenuAlt, 1);
    }
    // Looked up on each call, because a test may open the menu more than once and a kept pointer
    // could be stale. The result is dereferenced unchecked, so call it only after open().
    MainMenuStateNew& menu() { return *engine.findObjectOfType<MainMenuStateNew>(); }
    std::vector<std::string> shownPanels() {
        std::vector<std::string> shown;
        for (const char* p : kPanels)
            if (visible(p)) shown.push_back(p);
        return shown;
    }
    // The texts of the reader's pages shown.
    std::vector<std::string> shownRules() {
        std::vector<std::string> out;
        // Chosen by the object's name, not by its text: two pages left up together give two
        // entries and fail the one-element comparisons.
        for (const platform::Label* l : visibleLabels())
            if (l->gameObject().name().starts_with("Rules")) out.push_back(l->text);
        return out;
    }
};

// One walk from a freshly opened menu: the buttons clicked in order, then the single panel and the
// title expected at the end. Empty clicks check the menu as it opens.
struct Route {
    std::vector<std::string> clicks;
    const char* panel;
    const char* title;
};

class AltMenuRoute : public AltMenuTest, public ::testing::WithParamInterface<Route> {};

TEST_P(AltMenuRoute, ShowsOnePanelWithItsTitle) {
    open();
    // Confirms that the setting brought up this menu before any click is judged.
    EXPECT_NE(engine.findObjectOfType<MainMenuStateNew>(), nullptr);
    clickAll(GetParam().clicks);
    EXPECT_EQ(shownPanels(), std::vector<std::string>{GetParam().panel});
    EXPECT_EQ(title(), GetParam().title);
}

// Back has routes of its own because it does not always undo one step: from rulesMenuFocus it
// leads to tutorialMenu, passing over rulesMenu. Those last two share a title, so only the panel's
// name tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Panels, AltMenuRoute,
    ::testing::Values(
        Route{{}, "mainPanel", "BILLIARD"}, Route{{"PlayButton"}, "playMenu", "PLAY"},
        Route{{"PlayButton", "BackButton"}, "mainPanel", "BILLIARD"},
        Route{{"PlayButton", "EightBallButton"}, "ball8Menu", "8 BALL GAME"},
        Route{{"PlayButton", "ClassicButton"}, "classicMenu", "CLASSSIC BALL GAME"},
        Route{{"PlayButton", "CaromButton"}, "bandaMenu", "3 CHUSION GAME"},
        Route{{"PlayButton", "SnookerButton"}, "snookerMenu", "SNOOKER GAME"},
        // A pre-game panel's back leads to the root, not to the list of games.
        Route{{"PlayButton", "SnookerButton", "BackButton"}, "mainPanel", "BILLIARD"},
        Route{{"TutorialButton"}, "tutorialMenu", "TUTORIAL /RULES"},
        Route{{"TutorialButton", "BackButton"}, "mainPanel", "BILLIARD"},
        Route{{"TutorialButton", "RulesButton"}, "rulesMenu", "TUTORIAL /RULES"},
        Route{{"TutorialButton", "RulesButton", "BackButton"}, "tutorialMenu", "TUTORIAL /RULES"},
        Route{{"TutorialButton", "RulesButton", "CaromRulesButton"},
              "rulesMenuFocus",
              "3 CUSHION RULES"},
        Route{{"TutorialButton", "RulesButton", "CaromRulesButton", "BackButton"},
              "tutorialMenu",
              "TUTORIAL /RULES"},
        Route{{"OptionsButton"}, "optionsPanel", "OPTIONS"},
        Route{{"OptionsButton", "BackButton"}, "mainPanel", "BILLIARD"}));

TEST_F(AltMenuTest, GameButtonsStoreTheirGame) {
    const std::pair<const char*, int> games[] = {{"EightBallButton", SceneIndex::EightBallRace},
                                                 {"ClassicButton", SceneIndex::EightBallClassic},
                                                 {"CaromButton", SceneIndex::ThreeCushion},
                                                 {"SnookerButton", SceneIndex::Snooker}};
    for (const auto& [button, game] : games) {
        // Opening again puts every round back at the main panel, where PlayButton is the first
        // step.
        open();
        clickAll({"PlayButton", button});
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::GameType), game) << button;
        EXPECT_EQ(menu().getLevelToLoad(), game) << button;
    }
}

TEST_F(AltMenuTest, ReaderShowsOneLabelAndExchangesItsLanguages) {
    // The reader starts in English whatever the game's language.
    RunState::of(engine).isUk = false;
    open();
    clickAll({"TutorialButton", "RulesButton", "ClassicRulesButton"});
    // The expected text comes from the same table as the reader's, so rewording a rule does not
    // break the test. The false asks for the game's own rules, true for the official ones.
    const RuleText& classic = *MostrarReglas::rulesOf(SceneIndex::EightBallClassic, false);
    EXPECT_EQ(shownRules(), std::vector<std::string>{classic.english});
    click("SpanishButton");
    EXPECT_EQ(shownRules(), std::vector<std::string>{classic.spanish});
    EXPECT_EQ(title(), "CLASSIC BALL RULES");
    // Leaving turns off every label of the reader's language: the next game shows only its own.
    clickAll({"BackButton", "RulesButton", "SnookerRulesButton"});
    // Spanish, chosen on the classic page, carries over to snooker although the reader began in
    // English.
    EXPECT_EQ(shownRules(), std::vector<std::string>{
                                MostrarReglas::rulesOf(SceneIndex::Snooker, false)->spanish});
    click("EnglishButton");
    EXPECT_EQ(shownRules(), std::vector<std::string>{
                                MostrarReglas::rulesOf(SceneIndex::Snooker, false)->english});
    // The reader's language buttons leave the run's language alone: it is still the false set
    // before opening.
    EXPECT_FALSE(RunState::of(engine).isUk);
}

TEST_F(AltMenuTest, LanguageSwitchLastsForTheRunOnly) {
    engine.settings().setInt(SettingsKeys::isUK, 1);
    open();
    click("OptionsButton");
    EXPECT_EQ(text("LanguageButton"), "Language: English");
    click("LanguageButton");
    EXPECT_FALSE(RunState::of(engine).isUk);
    EXPECT_EQ(text("LanguageButton"), "Idioma: Castellano");
    // The key keeps the 1 written at the start although the run is now in Spanish, so the switch
    // must not store its choice.
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::isUK), 1);
    // Its own texts stay English.
    EXPECT_EQ(title(), "OPTIONS");
}

TEST_F(AltMenuTest, RulesSwitchIsStoredAndSpeaksTheRunsLanguage) {
    open();
    click("OptionsButton");
    EXPECT_EQ(text("RulesChoiceButton"), "RULES: GAME");
    click("RulesChoiceButton");
    EXPECT_TRUE(RunState::of(engine).officialRules);
    // The default of -1 tells a missing key from a stored 0, so the later check for 0 proves that
    // switching back writes the key too.
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::Rules, -1), 1);
    // The newest flush must contain the key: a value set but not flushed passes the check above
    // and fails here.
    EXPECT_TRUE(store->flushes.back().contains("Rules"));
    EXPECT_EQ(text("RulesChoiceButton"), "RULES: OFFICIAL");
    // A change of language must relabel this button too, while its panel is still open.
    click("LanguageButton");
    EXPECT_EQ(text("RulesChoiceButton"), "REGLAS: OFICIALES");
    click("RulesChoiceButton");
    EXPECT_FALSE(RunState::of(engine).officialRules);
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::Rules, -1), 0);
    EXPECT_EQ(text("RulesChoiceButton"), "REGLAS: JUEGO");
}

// The reader's pages are built with the menu, before any choice is made in its options.
TEST_F(AltMenuTest, ReaderShowsTheRulesChosenInTheOptions) {
    open();
    clickAll({"OptionsButton", "RulesChoiceButton", "BackButton", "TutorialButton", "RulesButton",
              "CaromRulesButton"});
    // The menu is opened once in this test, so pages that already exist have to take up the new
    // choice.
    const RuleText& official = *MostrarReglas::rulesOf(SceneIndex::ThreeCushion, true);
    EXPECT_EQ(shownRules(), std::vector<std::string>{official.english});
    click("SpanishButton");
    EXPECT_EQ(shownRules(), std::vector<std::string>{official.spanish});
    // Two backs are needed: the first goes from the reader to tutorialMenu, the second to the main
    // panel, where OptionsButton is. The second press of RulesChoiceButton returns to the game's
    // own rules.
    clickAll({"BackButton", "BackButton", "OptionsButton", "RulesChoiceButton", "BackButton",
              "TutorialButton", "RulesButton", "CaromRulesButton"});
    // Both choices must hold together: the rules have changed back, while the reader is still in
    // Spanish.
    EXPECT_EQ(shownRules(), std::vector<std::string>{
                                MostrarReglas::rulesOf(SceneIndex::ThreeCushion, false)->spanish});
}

TEST_F(AltMenuTest, SoundSwitchShowsWhatIsHeard) {
    // With no volume stored the sound counts as on, so the first press has to switch it off and
    // store 0.
    engine.settings().deleteKey(SettingsKeys::AudioVolume);
    open();
    click("OptionsButton");
    EXPECT_EQ(text("SoundButton"), "Audio: ON");
    click("SoundButton");
    EXPECT_EQ(text("SoundButton"), "Audio: OFF");
    // The default of -1 is no volume the switch stores, so a key that was never written cannot
    // pass as 0.
    EXPECT_EQ(engine.settings().getFloat(SettingsKeys::AudioVolume, -1), 0.0f);
    click("SoundButton");
    EXPECT_EQ(text("SoundButton"), "Audio: ON");
    EXPECT_EQ(engine.settings().getFloat(SettingsKeys::AudioVolume, -1), 1.0f);
}

TEST_F(AltMenuTest, PreGamePanelSpeaksEnglishAndSwitchesItsLevelButtonOff) {
    RunState::of(engine).isUk = false;
    // Starts the panel without an opponent, the state in which the level is unknown and its button
    // is off.
    engine.settings().setInt(SettingsKeys::Enemy, 0);
    open();
    clickAll({"PlayButton", "CaromButton"});
    // Goes through visible(), so the level button must be on screen whenever this is called, even
    // while it is disabled.
    const auto levelButton = [&] {
        return visible("LevelButton")->getComponent<platform::Button>();
    };
    EXPECT_EQ(text("PlayerButton"), "Player: None");
    EXPECT_EQ(text("LevelButton"), "Level: Unkown");
    EXPECT_EQ(text("ModeButton"), "Mode: Game");
    EXPECT_FALSE(levelButton()->enabled());
    // Choosing the AI gives the level its first value and switches its button on; the three
    // presses that follow step through the remaining levels to Master.
    click("PlayerButton");
    EXPECT_EQ(text("PlayerButton"), "Player: AI");
    EXPECT_EQ(text("LevelButton"), "Level: Amateur");
    EXPECT_TRUE(levelButton()->enabled());
    click("LevelButton");
    EXPECT_EQ(text("LevelButton"), "Level: Profesional");
    click("LevelButton");
    EXPECT_EQ(text("LevelButton"), "Level: Legend");
    click("LevelButton");
    EXPECT_EQ(text("LevelButton"), "Level: Master");
    // Championship takes the level away again: the text goes back to unknown and the button is
    // disabled, although Master had just been chosen.
    click("ModeButton");
    EXPECT_EQ(text("ModeButton"), "Mode: Championship");
    EXPECT_EQ(text("LevelButton"), "Level: Unkown");
    EXPECT_FALSE(levelButton()->enabled());
    // Choosing a human also ends the championship: the mode falls back to Game without a press of
    // ModeButton.
    click("PlayerButton");
    EXPECT_EQ(text("PlayerButton"), "Player: Human");
    EXPECT_EQ(text("ModeButton"), "Mode: Game");
    // Starting opens the scene of the game whose panel is up, and with a human chosen it stores 2
    // under nomHumans.
    click("StartButton");
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::ThreeCushion);
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::nomHumans), 2);
}

TEST_F(AltMenuTest, ExitAsksThenEndsTheGameAtOnce) {
    open();
    click("ExitButton");
    // Checked between the two clicks, since a menu that quit on the first one would still pass the
    // final check.
    EXPECT_FALSE(engine.application().quitRequested());
    click("QuitButton");
    EXPECT_TRUE(engine.application().quitRequested());
}

}  // namespace
