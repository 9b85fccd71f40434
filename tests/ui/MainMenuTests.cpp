// The main menu as a player meets it: every panel behind its button with its title, back to the
// root from each, every text in both languages, the sound, language, control and rules switches
// with what they store, the rules reader in the rules in force, and the exit.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/MatchContext.h"
#include "common/RunState.h"
#include "rules/PoolGameScript3Bandas.h"
#include "ui/MainMenuBonito.h"
#include "ui/MenuBackKey.h"
#include "ui/MenuFixture.h"
#include "ui/MenuToggle.h"
#include "ui/MostrarReglas.h"

namespace {

// The screens a route may end on. The question before the exit, menuSalir, is not among them, so
// the route test does not look at it; the exit and Escape tests do.
const char* const kPanels[] = {"mainMenu",         "menuOptiones",   "menuModoGame",
                               "menuModoTutorial", "menuModoReglas", "menuElegirInGame",
                               "menuVerReglas"};

// One way through the menu: the buttons to click in turn from the root, the one panel that must
// then be showing, and its title in each language. An empty click list stands for the menu as it
// opens.
struct Route {
    std::vector<std::string> clicks;
    const char* panel;
    const char* english;
    const char* spanish;
};

// The menu scene comes from MenuFixture and the route from the parameter interface, so a new Route
// in the list below is a test of its own with no further code.
class MainMenuRoute : public MenuFixture, public ::testing::WithParamInterface<Route> {};

TEST_P(MainMenuRoute, ShowsOnePanelWithItsTitleInEitherLanguage) {
    for (const bool uk : {true, false}) {
        SCOPED_TRACE(uk ? "English" : "Spanish");
        // Set before open(), because the menu is to come up in this language without a click on
        // the language button. Each pass opens the menu again, so the same clicks start from the
        // root both times.
        RunState::of(engine).isUk = uk;
        open();
        clickAll(GetParam().clicks);
        std::vector<std::string> shown;
        for (const char* p : kPanels)
            if (visible(p)) shown.push_back(p);
        // The whole list is compared, so a panel left open behind the new one fails as surely as a
        // missing one. After "PlayButton" the list must be just menuModoGame; with mainMenu still
        // up it would hold two names.
        EXPECT_EQ(shown, std::vector<std::string>{GetParam().panel});
        EXPECT_EQ(title(), uk ? GetParam().english : GetParam().spanish);
    }
}

// Back does not always retrace the clicks: from the list of rules it goes straight to the root,
// past the tutorial panel, while from the rules reader it goes to the list of rules. The games'
// titles begin with a space, which is part of the comparison.
INSTANTIATE_TEST_SUITE_P(
    Panels, MainMenuRoute,
    ::testing::Values(
        Route{{}, "mainMenu", "BILLIARD", "BILLAR"},
        Route{{"PlayButton"}, "menuModoGame", "MODE GAMES", "MODOS DE JUEGO"},
        Route{{"PlayButton", "BackButton"}, "mainMenu", "BILLIARD", "BILLAR"},
        Route{{"PlayButton", "EightBallButton"}, "menuElegirInGame", " 8 BALL", " 8 BALL"},
        Route{{"PlayButton", "ClassicButton"},
              "menuElegirInGame",
              " CLASSIC BILLIARD",
              " BILLAR CLASICO"},
        // The game's label reads "CARAMBOLA 3 BANDAS", its title does not.
        Route{{"PlayButton", "CaromButton"}, "menuElegirInGame", " 3 CUSHION BALL", " CARAMBOLAS"},
        Route{{"PlayButton", "SnookerButton"}, "menuElegirInGame", " SNOOKER", " SNOOKER"},
        Route{{"PlayButton", "SnookerButton", "BackButton"},
              "menuModoGame",
              "MODE GAMES",
              "MODOS DE JUEGO"},
        Route{{"TutorialButton"}, "menuModoTutorial", "TUTORIALS", "TUTORIALES"},
        Route{{"TutorialButton", "BackButton"}, "mainMenu", "BILLIARD", "BILLAR"},
        Route{{"TutorialButton", "RulesButton"}, "menuModoReglas", "RULES", "REGLAS"},
        Route{{"TutorialButton", "RulesButton", "BackButton"}, "mainMenu", "BILLIARD", "BILLAR"},
        Route{{"TutorialButton", "RulesButton", "CaromRulesButton"},
              "menuVerReglas",
              " 3 CUSHION BALL",
              " CARAMBOLAS"},
        Route{{"TutorialButton", "RulesButton", "CaromRulesButton", "BackButton"},
              "menuModoReglas",
              "RULES",
              "REGLAS"},
        Route{{"OptionsButton"}, "menuOptiones", "OPTIONS", "OPCIONES"},
        Route{{"OptionsButton", "BackButton"}, "mainMenu", "BILLIARD", "BILLAR"}));

class MainMenuTest : public MenuFixture {
protected:
    // The pointer is dereferenced unchecked, so call this only after open(), while the menu's
    // scene is the active one.
    MainMenuBonito& menu() { return *engine.findObjectOfType<MainMenuBonito>(); }
};

// Every caption of the menu's panels, in both languages.
const std::map<std::string, std::pair<const char*, const char*>> kCaptions = {
    {"PlayButton", {"PLAY", "JUGAR"}},
    {"TutorialButton", {"TUTORIAL / RULES", "TUTORIAL / REGLAS"}},
    {"OptionsButton", {"OPTIONS", "OPCIONES"}},
    {"MechanicsButton", {"HOW TO PLAY", "COMO JUGAR"}},
    {"RulesButton", {"RULES", "REGLAS"}},
    {"EightBallButton", {"8 BALL", "BOLA 8"}},
    {"EightBallRulesButton", {"8 BALL", "BOLA 8"}},
    {"ClassicButton", {"CLASSIC BILLIARD", "BILLAR CLÁSICO"}},
    {"ClassicRulesButton", {"CLASSIC BILLIARD", "BILLAR CLÁSICO"}},
    {"CaromButton", {"3 CUSHION BALL", "CARAMBOLA 3 BANDAS"}},
    {"CaromRulesButton", {"3 CUSHION BALL", "CARAMBOLA 3 BANDAS"}},
    {"SnookerButton", {"SNOOKER", "SNOOKER"}},
    {"SnookerRulesButton", {"SNOOKER", "SNOOKER"}},
    {"LanguageButton", {"LANGUAGE: ENGLISH", "IDIOMA: CASTELLANO"}},
    {"ControlButton", {"CONTROL: NEW", "CONTROL: NUEVO"}},
    {"RulesChoiceButton", {"RULES: GAME", "REGLAS: JUEGO"}},
    {"SoundButton", {"AUDIO: ON", "AUDIO: SI"}},
};

// Goes from English to Spanish and back, and after each click checks the state, the stored value,
// the title, the captions in the table and then the labels as a whole. The last step catches a
// label that the table does not name.
TEST_F(MainMenuTest, LanguageButtonTurnsEveryLabelAndStoresTheChoice) {
    // The starting point the rest counts on: English, so that the first click leads to Spanish,
    // and sound on, because the table expects "AUDIO: ON". The table's new controls and the game's
    // own rules are not set here and come from the state the fixture starts with.
    engine.settings().setInt(SettingsKeys::isUK, 1);
    engine.settings().setFloat(SettingsKeys::AudioVolume, 1.0f);
    open();
    click("OptionsButton");
    const auto everyText = [&] {
        std::vector<std::string> out;
        for (const platform::Label* l : engine.findObjectsOfType<platform::Label>(true))
            out.push_back(l->text);
        return out;
    };
    for (const bool toEnglish : {false, true}) {
        // Taken anew in each pass, so every click is compared with the screen just before it and
        // not with the first one.
        const std::vector<std::string> before = everyText();
        click("LanguageButton");
        EXPECT_EQ(RunState::of(engine).isUk, toEnglish);
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::isUK, -1), toEnglish ? 1 : 0);
        EXPECT_EQ(title(), toEnglish ? "OPTIONS" : "OPCIONES");
        for (const auto& [button, texts] : kCaptions)
            EXPECT_EQ(caption(button), toEnglish ? texts.first : texts.second) << button;
        // Nothing the language reaches is left behind: only names and empty texts stay.
        const std::vector<std::string> after = everyText();
        // An assert and not an expect, because the loop below indexes both lists by the size of
        // the first. The comparison goes by position, so it also needs the labels to be found in
        // the same order before and after the click.
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i]) continue;
            EXPECT_TRUE(after[i].empty() || after[i] == "SNOOKER" || after[i] == "ENGLISH" ||
                        after[i] == "ESPAÑOL")
                << "'" << after[i] << "' did not change";
        }
    }
}

TEST_F(MainMenuTest, ControlButtonSwitchesTheSchemeAndFlushesItAtOnce) {
    open();
    click("OptionsButton");
    // The new scheme is in force at the start, so the first click must give the old one and the
    // second bring the new one back.
    for (const bool nowNew : {false, true}) {
        // Counted before each click, so that exactly one more flush is asked of that click. A
        // switch that is only set and not flushed leaves the count as it was and fails.
        const std::size_t flushes = store->flushes.size();
        click("ControlButton");
        EXPECT_EQ(RunState::of(engine).isNuevoControl, nowNew);
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::ControlGame, -1), nowNew ? 1 : 0);
        EXPECT_EQ(caption("ControlButton"), nowNew ? "CONTROL: NEW" : "CONTROL: OLD");
        // Stops the test here if nothing was flushed, since back() on an empty list is undefined.
        ASSERT_EQ(store->flushes.size(), flushes + 1);
        EXPECT_TRUE(store->flushes.back().contains("ControlGame"));
    }
}

// Takes both languages with both rule sets. In the first case the button reads "RULES: GAME"; the
// click makes officialRules true, stores 1 and turns the caption to "RULES: OFFICIAL".
TEST_F(MainMenuTest, RulesButtonShowsTheRulesInForceSwitchesThemAndFlushesThemAtOnce) {
    const struct {
        bool uk;
        bool official;
        const char* shown;
        const char* shownAfter;
    } cases[] = {{true, false, "RULES: GAME", "RULES: OFFICIAL"},
                 {true, true, "RULES: OFFICIAL", "RULES: GAME"},
                 {false, false, "REGLAS: JUEGO", "REGLAS: OFICIALES"},
                 {false, true, "REGLAS: OFICIALES", "REGLAS: JUEGO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        RunState::of(engine).isUk = c.uk;
        RunState::of(engine).officialRules = c.official;
        open();
        click("OptionsButton");
        EXPECT_EQ(text("RulesChoiceButton"), c.shown);
        const std::size_t flushes = store->flushes.size();
        click("RulesChoiceButton");
        EXPECT_EQ(RunState::of(engine).officialRules, !c.official);
        // c.official is the choice before the click, so the stored number is its opposite: 0 if
        // the official rules were in force, 1 if not. The default of -1 makes a key that was never
        // written fail in either case.
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::Rules, -1), c.official ? 0 : 1);
        EXPECT_EQ(text("RulesChoiceButton"), c.shownAfter);
        ASSERT_EQ(store->flushes.size(), flushes + 1);
        EXPECT_TRUE(store->flushes.back().contains("Rules"));
    }
}

// A listener that only counts, to show that the click is announced on the scene's hub as well as
// stored.
struct AudioCounter {
    int toggles = 0;
    void onToggleAudio() { ++toggles; }
};

TEST_F(MainMenuTest, SoundButtonShowsWhatIsHeardAndFlipsTheStoredSwitch) {
    const struct {
        const char* name;
        float stored;  // negative: never stored
        const char* shown;
        float after;
        const char* shownAfter;
    } cases[] = {
        // Never stored, the game plays at full volume, and the button says so.
        {"absent", -1, "AUDIO: ON", 0.0f, "AUDIO: OFF"},
        {"on", 1.0f, "AUDIO: ON", 0.0f, "AUDIO: OFF"},
        {"off", 0.0f, "AUDIO: OFF", 1.0f, "AUDIO: ON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The click of the case before has stored a volume, so the key is removed first; otherwise
        // "absent" would hold only while it is the first case.
        engine.settings().deleteKey(SettingsKeys::AudioVolume);
        if (c.stored >= 0) engine.settings().setFloat(SettingsKeys::AudioVolume, c.stored);
        open();
        click("OptionsButton");
        EXPECT_EQ(text("SoundButton"), c.shown);
        auto* sound = visible("SoundButton")->getComponent<MenuToggle>();
        // The click turns the sound to its opposite, so the state before it can be read from the
        // volume after it: 0 afterwards means the toggle was on. After the click the same toggle
        // must say the reverse.
        EXPECT_EQ(sound->isOn(), c.after == 0.0f);
        AudioCounter counter;
        // Subscribed after open(), because the hub is that of the scene active at that moment, and
        // ended right after the click, so the count of 1 belongs to that click alone.
        HubSubscription heard =
            hubOf(engine.activeScene())
                .onToggleAudio.subscribeScoped(&counter, &AudioCounter::onToggleAudio);
        click("SoundButton");
        heard.end();
        EXPECT_EQ(counter.toggles, 1);
        EXPECT_EQ(engine.settings().getFloat(SettingsKeys::AudioVolume, -1), c.after);
        EXPECT_EQ(text("SoundButton"), c.shownAfter);
        EXPECT_EQ(sound->isOn(), c.after != 0.0f);
    }
}

// Pairs each button of the rules list with the scene index under which MostrarReglas::rulesOf
// finds the game's text.
const struct {
    const char* button;
    int game;
} kRulesOfGames[] = {{"EightBallRulesButton", SceneIndex::EightBallRace},
                     {"ClassicRulesButton", SceneIndex::EightBallClassic},
                     {"CaromRulesButton", SceneIndex::ThreeCushion},
                     {"SnookerRulesButton", SceneIndex::Snooker}};

TEST_F(MainMenuTest, RulesReaderShowsEachGameInEitherLanguageInTheRulesInForce) {
    for (const bool official : {false, true}) {
        for (const bool uk : {true, false}) {
            SCOPED_TRACE(std::string(official ? "official " : "game's own ") +
                         (uk ? "English" : "Spanish"));
            RunState::of(engine).isUk = uk;
            RunState::of(engine).officialRules = official;
            open();
            clickAll({"TutorialButton", "RulesButton"});
            for (const auto& g : kRulesOfGames) {
                SCOPED_TRACE(g.button);
                click(g.button);
                // rulesOf gives null for a scene without rules, so a game added to the table needs
                // a text in both rule sets before it can be dereferenced here.
                const RuleText& rules = *MostrarReglas::rulesOf(g.game, official);
                // From the second game on this also shows that choosing a game starts the reader
                // in the game's language again, since the step before left it in the other one.
                EXPECT_EQ(text("RulesText"), uk ? rules.english : rules.spanish);
                // The reader's own buttons change its language and not the game's.
                click(uk ? "SpanishButton" : "EnglishButton");
                EXPECT_EQ(text("RulesText"), uk ? rules.spanish : rules.english);
                EXPECT_EQ(RunState::of(engine).isUk, uk);
                // Back to the list of rules, where the next game's button is.
                click("BackButton");
            }
        }
    }
    // Three-cushion reads as its referee judges a shot.
    EXPECT_STREQ(MostrarReglas::rulesOf(SceneIndex::ThreeCushion, false)->english,
                 PoolGameScript3Bandas::rulesText().english);
}

TEST_F(MainMenuTest, RulesChosenInTheOptionsAreTheOnesTheReaderShows) {
    open();
    clickAll({"OptionsButton", "RulesChoiceButton", "BackButton", "TutorialButton", "RulesButton",
              "SnookerRulesButton"});
    // The menu opened with the game's own rules and in English, so the one click on the choice
    // makes the official English page the expected one.
    EXPECT_EQ(text("RulesText"), MostrarReglas::rulesOf(SceneIndex::Snooker, true)->english);
}

// Each game's official text is a page of its own, in capitals like the game's own texts.
TEST(OfficialRulesTexts, AreEveryGamesOwnAndInCapitals) {
    for (const auto& g : kRulesOfGames) {
        SCOPED_TRACE(g.button);
        const RuleText& official = *MostrarReglas::rulesOf(g.game, true);
        const RuleText& own = *MostrarReglas::rulesOf(g.game, false);
        for (const std::string text : {official.english, official.spanish}) {
            // One side is a std::string, so the characters are compared. The check between the two
            // languages below has a plain C string on both sides and needs EXPECT_STRNE, as
            // EXPECT_NE would compare addresses.
            EXPECT_NE(text, own.english);
            EXPECT_NE(text, own.spanish);
            // Only the letters a to z are refused; digits, punctuation and accented letters pass.
            EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) {
                return c >= 'a' && c <= 'z';
            })) << text;
        }
        EXPECT_STRNE(official.english, official.spanish);
    }
    EXPECT_EQ(MostrarReglas::rulesOf(SceneIndex::Tutorial, true), nullptr);
}

TEST_F(MainMenuTest, RulesAskedForNoGameKeepTheTextAndItsLanguageButtonsDoNothing) {
    open();
    clickAll({"TutorialButton", "RulesButton", "ClassicRulesButton"});
    MostrarReglas& reader = *engine.findObjectOfType<MostrarReglas>();
    const std::string shown = text("RulesText");
    // No game has the number 4: the reader keeps it in modo but has no text for it, so the page on
    // screen stays, and the Spanish button below finds nothing to turn to.
    reader.ActualiarRuleTxt(4, true);
    EXPECT_EQ(reader.modo, 4);
    EXPECT_EQ(text("RulesText"), shown);
    click("SpanishButton");
    EXPECT_EQ(text("RulesText"), shown);
    // A known game after the unknown one must work as usual; false asks for the Spanish text.
    reader.ActualiarRuleTxt(SceneIndex::Snooker, false);
    EXPECT_EQ(text("RulesText"), MostrarReglas::rulesOf(SceneIndex::Snooker, false)->spanish);
}

// The exit icon asks first, as Escape does: keeping playing goes back to the root, and only
// the yes ends the game, once, after its delay.
TEST_F(MainMenuTest, ExitAsksAndEndsTheGameOnceAfterItsDelay) {
    open();
    click("ExitButton");
    ASSERT_TRUE(visible("menuSalir"));
    EXPECT_FALSE(visible("mainMenu"));
    click("StayButton");
    EXPECT_TRUE(visible("mainMenu"));
    // Time enough for an exit wrongly begun by the question or by staying to show itself.
    runSeconds(1);
    EXPECT_FALSE(menu().cerrar);
    EXPECT_FALSE(engine.application().quitRequested());
    click("ExitButton");
    click("QuitButton");
    // The yes sets cerrar at once, while the request to quit follows only when the delay is over.
    EXPECT_TRUE(menu().cerrar);
    EXPECT_FALSE(engine.application().quitRequested());
    // A second yes while the first one waits changes nothing: the game ends on the first
    // one's time, not a delay after the second.
    runSeconds(0.15f);
    click("ExitButton");
    click("QuitButton");
    // By now 0.3 seconds have passed since the first yes but only 0.15 since the second, so a
    // delay started over would not have ended yet.
    runSeconds(0.15f);
    EXPECT_TRUE(engine.application().quitRequested());
}

TEST_F(MainMenuTest, EscapeGoesBackAPanelAndAsksBeforeEndingTheGame) {
    open();
    clickAll({"TutorialButton", "RulesButton", "SnookerRulesButton"});
    const auto escape = [&] {
        // The key is planned for frames still to come: with the count at 50 it goes down in frame
        // 51 and up in 52, and the run carries the menu past both. Without the release the next
        // Escape would not be a new press.
        const long f = engine.time().frameCount() + 1;
        script.key(f, platform::Key::Escape, true);
        script.key(f + 1, platform::Key::Escape, false);
        run(3);
    };
    // Escape takes the same way as the back button: from the reader to the list of rules, then
    // straight to the root.
    for (const char* panel : {"menuModoReglas", "mainMenu"}) {
        escape();
        EXPECT_TRUE(visible(panel)) << panel;
    }
    // On the root: the question, which Escape, its back button and "keep playing" all leave.
    for (const char* leave : {"", MenuBackKey::kBackButton, "StayButton"}) {
        escape();
        ASSERT_TRUE(visible("menuSalir")) << leave;
        EXPECT_FALSE(visible("mainMenu"));
        EXPECT_EQ(text("QuitButton"), MenuBackKey::kQuit.english);
        if (*leave)
            click(leave);
        else
            escape();
        EXPECT_TRUE(visible("mainMenu")) << leave;
        EXPECT_FALSE(visible("menuSalir"));
    }
    runSeconds(1);
    EXPECT_FALSE(engine.application().quitRequested());
    EXPECT_FALSE(menu().cerrar);
    escape();
    click("QuitButton");
    EXPECT_TRUE(visible("mainMenu")) << "the exit's own farewell plays on the root";
    runSeconds(1);
    EXPECT_TRUE(engine.application().quitRequested());
}

TEST_F(MainMenuTest, ExitWaitsScaledTime) {
    // The menu opens before the speed is set, since opening it puts timeScale back to 1.
    open();
    // At twice the speed the delay passes in half the real time.
    engine.time().timeScale = 2;
    click("ExitButton");
    click("QuitButton");
    // In scaled time this is the delay less 0.2 seconds, so the game must still run. The next 0.15
    // real seconds add 0.3, which makes the delay plus 0.1, and the exit is due.
    runSeconds(MainMenuBonito::kExitDelay / 2 - 0.1f);
    EXPECT_FALSE(engine.application().quitRequested());
    runSeconds(0.15f);
    EXPECT_TRUE(engine.application().quitRequested());
}

TEST_F(MainMenuTest, ReturningFromAPausedMatchRunsTheClockAgain) {
    // What a match left while paused hands on. Both are set before open(), because it is the
    // opening of the menu that must clear them.
    engine.time().timeScale = 0;
    RunState::of(engine).isPause = true;
    open();
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(RunState::of(engine).isPause);
}

TEST_F(MainMenuTest, HowToPlayLeadsToTheTutorial) {
    open();
    click("TutorialButton");
    // Read before the click only: the button belongs to the menu's scene, which the click replaces
    // with the tutorial.
    auto* mechanics = visible("MechanicsButton")->getComponent<platform::Button>();
    EXPECT_TRUE(mechanics->interactable());
    click("MechanicsButton");
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Tutorial);
}

}  // namespace
