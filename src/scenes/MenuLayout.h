#pragma once
// The pieces both main menus are laid out from, in the menu kit's look: the screen's title,
// panels of stacked buttons on a card under it (the root menu, the games, the lessons, the
// options, the pre-game choices), the back and exit buttons in the top corners, a game's balls
// on its button, and the rules reader's card. Captions are left to the menu that fills them.

#include <string>

#include "platform/platform.h"
#include "ui/MenuKit.h"

class MenuLayout {
public:
    // A panel: a layer over the screen, shown and hidden whole, with one card of `rows` rows.
    struct Panel {
        platform::GameObject* layer = nullptr;
        platform::GameObject* felt = nullptr;
        int rows = 0;
        float width = 0;
        float rowHeight = 0;
    };
    // The root menu: play (the main action), tutorial/rules and options, and the exit.
    struct Root {
        Panel panel;
        MenuKit::Control play, tutorial, options, exit;
    };
    // A list of the four games (3, 5, 6, 7 in order), each with its balls.
    struct GameList {
        Panel panel;
        MenuKit::Control games[4];
        MenuKit::Control back;
    };
    // The tutorial/rules chooser.
    struct Lessons {
        Panel panel;
        MenuKit::Control mechanics, rules, back;
    };
    // The options: the sound's switch, the language, when asked for the control scheme, the
    // rules the matches are played by, the ads consent and, when asked for, an ad shown at once
    // (neither of the two in a build without the ads: their controls are left empty). Its
    // top-right icon opens the music and the effects apart (soundMix).
    struct Options {
        Panel panel;
        MenuKit::Control sound, language, control, rules, consent, ad, back, mix;
    };
    // The music and the effects: each a row of its switch and its volume.
    struct SoundRows {
        Panel panel;
        MenuKit::Control music, musicVolume, effects, effectsVolume, back;
    };
    // The rows an options panel has beyond those every one has.
    struct OptionRows {
        bool control = false;
        bool ad = false;
    };
    struct PreGame {
        Panel panel;
        MenuKit::Control player, mode, level, start;
    };
    struct Reader {
        Panel panel;
        // Where the rules' labels go.
        platform::GameObject* page = nullptr;
        MenuKit::Control english, spanish;
        // The keys of a match, under the language buttons.
        platform::Label* keys = nullptr;
    };

    static constexpr float kRowWidth = 600;

    static platform::Label& title(platform::Scene& scene, platform::GameObject& canvas,
                                  std::string text);
    static Panel panel(platform::Scene& scene, platform::GameObject& canvas, const char* name,
                       int rows, float width = kRowWidth);
    static platform::ElementDef row(const Panel& panel, int index);
    static MenuKit::Control button(platform::Scene& scene, const Panel& panel, int index,
                                   const char* name,
                                   MenuKit::Emphasis emphasis = MenuKit::Emphasis::Choice);
    // The top-left back button and the top-right exit button of a panel.
    static MenuKit::Control back(platform::Scene& scene, const Panel& panel);
    static MenuKit::Control exit(platform::Scene& scene, const Panel& panel);

    static Root root(platform::Scene& scene, platform::GameObject& canvas, const char* name);
    // `buttons` names each game's button.
    static GameList games(platform::Scene& scene, platform::GameObject& canvas, const char* name,
                          const char* const (&buttons)[4]);
    static Lessons lessons(platform::Scene& scene, platform::GameObject& canvas, const char* name);
    static Options options(platform::Scene& scene, platform::GameObject& canvas, const char* name,
                           OptionRows rows);
    static SoundRows soundMix(platform::Scene& scene, platform::GameObject& canvas,
                              const char* name);
    static PreGame preGame(platform::Scene& scene, platform::GameObject& canvas, const char* name);
    static Reader reader(platform::Scene& scene, platform::GameObject& canvas, const char* name);
    // A page of rules text filling the reader's page.
    static platform::Label& page(platform::Scene& scene, const Reader& reader, const char* name,
                                 std::string text = {});
};
