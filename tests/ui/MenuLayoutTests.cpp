// Every screen of both main menus, in both languages, in both choices of rules and with every
// text its panels can show, laid out on screens from 4:3 to 21:9 and on a tall one: no text runs
// out of its box or breaks a caption, and every button is on the screen, clear of the others and
// large enough for a thumb.

#include <string>
#include <vector>

#include "ui/MenuBackKey.h"
#include "ui/MenuChecks.h"
#include "ui/MenuFixture.h"

namespace {

struct Screen {
    int width, height;
};

// A screen of a menu: how it is reached from the root, and the presses that step through the
// texts it can show (each state is checked).
struct Visit {
    std::vector<std::string> path;
    std::vector<std::string> steps;
};

const std::vector<Visit> kMainMenu = {
    {{}, {}},
    {{"OptionsButton"},
     {"SoundButton", "ControlButton", "RulesChoiceButton", "SoundButton", "ControlButton",
      "RulesChoiceButton"}},
    {{"OptionsButton", "ConsentButton"}, {}},
    {{"PlayButton"}, {}},
    {{"TutorialButton"}, {}},
    {{"TutorialButton", "RulesButton"}, {}},
    {{"TutorialButton", "RulesButton", "EightBallRulesButton"}, {"SpanishButton", "EnglishButton"}},
    {{"TutorialButton", "RulesButton", "ClassicRulesButton"}, {"SpanishButton", "EnglishButton"}},
    {{"TutorialButton", "RulesButton", "CaromRulesButton"}, {"SpanishButton", "EnglishButton"}},
    {{"TutorialButton", "RulesButton", "SnookerRulesButton"}, {"SpanishButton", "EnglishButton"}},
    // Nobody, the computer at each level and in a championship, a friend.
    {{"PlayButton", "CaromButton"},
     {"PlayerButton", "LevelButton", "LevelButton", "ModeButton", "ModeButton", "PlayerButton"}},
    {{"PlayButton", "SnookerButton"}, {}},
};

const std::vector<Visit> kAltMenu = {
    {{}, {}},
    {{"OptionsButton"},
     {"SoundButton", "LanguageButton", "RulesChoiceButton", "SoundButton", "LanguageButton",
      "RulesChoiceButton"}},
    {{"OptionsButton", "ConsentButton"}, {}},
    {{"PlayButton"}, {}},
    {{"TutorialButton"}, {}},
    {{"TutorialButton", "RulesButton"}, {}},
    {{"TutorialButton", "RulesButton", "EightBallRulesButton"}, {"SpanishButton", "EnglishButton"}},
    {{"TutorialButton", "RulesButton", "ClassicRulesButton"}, {"SpanishButton", "EnglishButton"}},
    {{"TutorialButton", "RulesButton", "CaromRulesButton"}, {"SpanishButton", "EnglishButton"}},
    {{"TutorialButton", "RulesButton", "SnookerRulesButton"}, {"SpanishButton", "EnglishButton"}},
    {{"PlayButton", "ClassicButton"},
     {"PlayerButton", "LevelButton", "LevelButton", "ModeButton", "ModeButton", "PlayerButton"}},
    {{"PlayButton", "CaromButton"}, {}},
};

class MenuLayout : public MenuFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void visitAll(const std::vector<Visit>& visits) {
        for (const bool official : {false, true}) {
            for (const bool uk : {true, false}) {
                for (const Visit& v : visits) {
                    RunState::of(engine).isUk = uk;
                    RunState::of(engine).officialRules = official;
                    engine.settings().setInt(SettingsKeys::Enemy, 0);
                    open(SceneIndex::Menu, GetParam().width, GetParam().height);
                    clickAll(v.path);
                    std::string where = uk ? "English" : "Spanish";
                    where += official ? ", official rules:" : ":";
                    for (const std::string& p : v.path) where += " " + p;
                    expectClean(where);
                    for (const std::string& s : v.steps) {
                        click(s);
                        expectClean(where + " then " + s);
                    }
                }
            }
        }
    }
    void expectClean(const std::string& where) {
        for (const std::string& flaw : menu_checks::screenFlaws(engine))
            ADD_FAILURE() << where << ": " << flaw;
    }
};

TEST_P(MenuLayout, MainMenuFitsEveryTextAndEveryButton) {
    visitAll(kMainMenu);
}

TEST_P(MenuLayout, AlternativeMenuFitsEveryTextAndEveryButton) {
    engine.settings().setInt(SettingsKeys::MenuAlt, 1);
    visitAll(kAltMenu);
}

// The rules reader's card leaves room at its side for the language buttons: its title stands
// over the card's centre, and back over the screen's once the reader is left.
TEST_P(MenuLayout, TheRulesReadersTitleStandsOverItsCard) {
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "alternative menu" : "main menu");
        engine.settings().setInt(SettingsKeys::MenuAlt, alt ? 1 : 0);
        open(SceneIndex::Menu, GetParam().width, GetParam().height);
        const auto centreOf = [&](const char* name) {
            const platform::Rect r =
                visible(name)->getComponent<platform::RectTransform>()->screenRect();
            return r.x + r.width / 2;
        };
        const float screen = float(GetParam().width) / 2;
        EXPECT_NEAR(centreOf("Title"), screen, 1);
        clickAll({"TutorialButton", "RulesButton", "SnookerRulesButton"});
        const char* reader = alt ? "rulesMenuFocus" : "menuVerReglas";
        float card = 0;
        for (platform::Transform* child : visible(reader)->transform().children())
            if (child->gameObject().name() == "Card") {
                const platform::Rect r =
                    child->gameObject().getComponent<platform::RectTransform>()->screenRect();
                card = r.x + r.width / 2;
            }
        EXPECT_NEAR(centreOf("Title"), card, 1);
        EXPECT_NEAR(centreOf("TitleRule"), card, 1);
        // A tall screen's reader puts its language buttons under the card, which is centred.
        if (GetParam().width > GetParam().height) {
            EXPECT_GT(screen - card, 10) << "the card is centred: nothing to hold";
        }
        click(MenuBackKey::kBackButton);
        EXPECT_NEAR(centreOf("Title"), screen, 1);
    }
}

TEST_P(MenuLayout, SplashFitsItsCardAndBar) {
    open(SceneIndex::Splash, GetParam().width, GetParam().height);
    expectClean("splash");
    const platform::Rect card =
        visible("TitleCard")->getComponent<platform::RectTransform>()->screenRect();
    const platform::Rect bar =
        visible("LoadingBar")->getComponent<platform::RectTransform>()->screenRect();
    const platform::Rect screen{0, 0, float(GetParam().width), float(GetParam().height)};
    EXPECT_TRUE(menu_checks::inside(card, screen)) << menu_checks::str(card);
    EXPECT_TRUE(menu_checks::inside(bar, screen)) << menu_checks::str(bar);
    EXPECT_EQ(menu_checks::overlap(card, bar), 0);
    // The card keeps its shape on every screen.
    EXPECT_FLOAT_EQ(card.width, card.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768},
                                           Screen{1920, 1080}, Screen{2560, 1080},
                                           Screen{800, 480}, Screen{720, 1280}),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param.width) + "x" +
                                    std::to_string(paramInfo.param.height);
                         });

}  // namespace
