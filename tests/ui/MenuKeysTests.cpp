// The menus on the keyboard: Tab, Shift+Tab and the up and down arrows move a focus among the
// buttons that can be pressed, the focused one shows it, and Return presses it as a click
// would. Nothing is focused before the first of those keys.

#include <set>
#include <string>

#include "ui/MenuBackKey.h"
#include "ui/MenuFixture.h"
#include "ui/ReaderKeys.h"

namespace {

class MenuKeysTest : public MenuFixture {
protected:
    void tap(platform::Key k, bool shift = false) {
        const long f = engine.time().frameCount() + 1;
        if (shift) script.key(f, platform::Key::Shift, true);
        script.key(f, k, true);
        script.key(f + 1, k, false);
        if (shift) script.key(f + 1, platform::Key::Shift, false);
        run(2);
    }
    const platform::EventSystem& events() {
        return *engine.findObjectOfType<platform::EventSystem>();
    }
    std::string focusedName() {
        const platform::Selectable* s = events().focused();
        return s ? s->gameObject().name() : "";
    }
    // Tabs until `name` holds the focus; false after a whole round without it.
    bool tabTo(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            if (focusedName() == name) return true;
            tap(platform::Key::Tab);
        }
        return false;
    }
};

TEST_F(MenuKeysTest, TabMovesTheFocusWhichShowsAndReturnPressesIt) {
    open();
    EXPECT_EQ(focusedName(), "") << "no focus before the keyboard asks for one";
    tap(platform::Key::Return);
    EXPECT_TRUE(visible("mainMenu")) << "Return without a focus presses nothing";

    ASSERT_TRUE(tabTo("OptionsButton"));
    runSeconds(0.3f);
    const platform::Selectable* options = events().focused();
    EXPECT_EQ(options->image()->tint(), options->colors.focused);
    int focusedCount = 0;
    for (const platform::Button* b : engine.findObjectsOfType<platform::Button>())
        focusedCount += b->isFocused();
    EXPECT_EQ(focusedCount, 1);

    tap(platform::Key::Tab);
    const std::string next = focusedName();
    EXPECT_NE(next, "OptionsButton");
    runSeconds(0.3f);
    EXPECT_EQ(options->image()->tint(), options->colors.normal) << "the old focus lets go";
    tap(platform::Key::Tab, true);
    EXPECT_EQ(focusedName(), "OptionsButton") << "Shift+Tab goes back";
    tap(platform::Key::Down);
    EXPECT_EQ(focusedName(), next) << "Down is Tab";
    tap(platform::Key::Up);
    EXPECT_EQ(focusedName(), "OptionsButton") << "Up is Shift+Tab";

    tap(platform::Key::Return);
    run(30);
    EXPECT_TRUE(visible("menuOptiones"));
    EXPECT_EQ(focusedName(), "") << "the pressed button's panel went, and its focus with it";
}

TEST_F(MenuKeysTest, TheFocusWrapsAroundAndSkipsWhatCannotBePressed) {
    open();
    tap(platform::Key::Tab, true);
    const std::string last = focusedName();
    ASSERT_NE(last, "");
    tap(platform::Key::Tab);
    const std::string first = focusedName();
    EXPECT_NE(first, last);
    tap(platform::Key::Tab, true);
    EXPECT_EQ(focusedName(), last) << "back from the first is the last";
    for (int i = 0; i < 40; ++i) {
        tap(platform::Key::Tab);
        const platform::Selectable* s = events().focused();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isInteractable()) << s->gameObject().name();
        if (focusedName() == first) break;
    }
    EXPECT_EQ(focusedName(), first) << "a whole round comes back to the start";
}

// A panel over the menu (the consent choice on a first start) keeps the focus among its own
// buttons: those under it are out of reach of the keys as of the pointer.
TEST_F(MenuKeysTest, TheFocusStaysOnThePanelOnTop) {
    engine.settings().deleteKey(SettingsKeys::showGDPR);
    open();
    ASSERT_TRUE(visible("BtPersonal"));
    std::set<std::string> reached;
    for (int i = 0; i < 12; ++i) {
        tap(platform::Key::Tab);
        reached.insert(focusedName());
    }
    EXPECT_TRUE(reached.count("BtPersonal") && reached.count("BtNoPersonal"));
    for (const char* under : {"PlayButton", "OptionsButton", "ExitButton"})
        EXPECT_FALSE(reached.count(under)) << under;
    // Escape closes the panel, and only then asks on the menu.
    tap(platform::Key::Escape);
    EXPECT_FALSE(visible("BtPersonal"));
    EXPECT_FALSE(visible("menuSalir"));
    EXPECT_TRUE(visible("mainMenu"));
}

// Escape in a match does what the pause button would, and nothing while that button is away:
// over the start screen it must not start the match behind the PLAY button.
TEST_F(MenuKeysTest, EscapeInAMatchOnlyPausesWhereThePauseButtonCould) {
    RunState::of(engine).showStartScreen = true;
    engine.settings().setInt(SettingsKeys::nomHumans, 2);
    engine.settings().setInt(SettingsKeys::nomAI, 0);
    open(SceneIndex::EightBallClassic);
    run(10);
    ASSERT_EQ(engine.time().timeScale, 0.0f) << "the start screen holds the match";
    tap(platform::Key::Escape);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FALSE(visible("PausePanel"));
    click("PlayButton");
    ASSERT_EQ(engine.time().timeScale, 1.0f);
    tap(platform::Key::Escape);
    EXPECT_TRUE(visible("PausePanel"));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

// Escape in the tutorial leaves it for the menu, as its menu button does.
TEST_F(MenuKeysTest, EscapeInTheTutorialGoesBackToTheMenu) {
    open(SceneIndex::Tutorial);
    run(10);
    ASSERT_EQ(engine.activeScene().index(), SceneIndex::Tutorial);
    tap(platform::Key::Escape);
    run(10);
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Menu);
}

// The rules reader names the keys of a match in the language the rules are read in.
TEST_F(MenuKeysTest, TheReaderNamesTheKeysInTheRulesLanguage) {
    RunState::of(engine).isUk = false;
    open();
    clickAll({"TutorialButton", "RulesButton", "SnookerRulesButton"});
    EXPECT_EQ(text("KeysText"), ReaderKeys::kKeys.spanish);
    click("EnglishButton");
    EXPECT_EQ(text("KeysText"), ReaderKeys::kKeys.english);
    click("SpanishButton");
    EXPECT_EQ(text("KeysText"), ReaderKeys::kKeys.spanish);
}

// Both main menus ask before Escape ends the game, in the game's language; Tab and Return
// answer as well as the pointer does.
struct RootCase {
    bool alt;
    bool english;
    const char* root;
};

class EscapeOnRoot : public MenuKeysTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(EscapeOnRoot, AsksAndTheKeysAnswer) {
    const RootCase& c = GetParam();
    engine.settings().setInt(SettingsKeys::MenuAlt, c.alt ? 1 : 0);
    RunState::of(engine).isUk = c.english;
    open();
    ASSERT_TRUE(visible(c.root));
    tap(platform::Key::Escape);
    ASSERT_TRUE(visible("menuSalir"));
    EXPECT_FALSE(visible(c.root));
    EXPECT_EQ(text("StayButton"), MenuBackKey::kStay.shown(c.english));
    ASSERT_TRUE(tabTo("StayButton"));
    tap(platform::Key::Return);
    EXPECT_TRUE(visible(c.root));
    EXPECT_FALSE(engine.application().quitRequested());
    tap(platform::Key::Escape);
    ASSERT_TRUE(tabTo("QuitButton"));
    tap(platform::Key::Return);
    runSeconds(1);
    EXPECT_TRUE(engine.application().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(BothMenus, EscapeOnRoot,
                         ::testing::Values(RootCase{false, true, "mainMenu"},
                                           RootCase{false, false, "mainMenu"},
                                           RootCase{true, true, "mainPanel"}));

}  // namespace
