#include "scenes/MatchScreens.h"

#include "core/LevelLoader.h"
#include "ui/MenuGameScript.h"
#include "ui/MenuKit.h"
#include "ui/MenuStyle.h"
#include "ui/StackLayout.h"

using platform::Color;
using platform::ElementDef;
using platform::Rect;
using platform::UiKit;
using platform::Vec2;

namespace {

// In canvas units of the reference screen. The card sits in the middle of the cloth (x 136..1144,
// y 65..655) and fits what it shows: the title, the winner line (the longest, in Spanish, on
// one line), and a row of the main action (PLAY, RETRY or NEXT) beside MAIN MENU, in the menus'
// look: a wood-framed card of felt, a gold button beside an ivory one.
constexpr float kCardPadding = 34;
constexpr float kCardSpacing = 30;
constexpr Vec2 kLine{760, 64};
constexpr Vec2 kWinnerLine{760, 56};
constexpr Rect kTitleRule{280, -6, 200, 4};
constexpr Vec2 kButton{360, MenuStyle::mainRowHeight};
constexpr float kButtonSpacing = 30;
constexpr int kTitleFont = 44;
constexpr int kWinnerFont = 36;

constexpr Color kBackdrop{0, 0, 0, 0.5f};

StackLayout& stack(platform::GameObject& o, StackLayout::Direction direction, float spacing,
                   float padding) {
    auto& layout = o.addComponent<StackLayout>();
    layout.direction = direction;
    layout.spacing = spacing;
    layout.padding = padding;
    return layout;
}

}  // namespace

platform::Button& MatchScreens::button(platform::Scene& scene, platform::GameObject& row,
                                       const char* name, MenuKit::Emphasis emphasis) {
    return *MenuKit::button(scene, row, name, {.size = kButton}, {}, emphasis).button;
}

void MatchScreens::build(platform::Scene& scene, platform::GameObject& canvas) {
    platform::GameObject& screen = UiKit::element(scene, canvas, "MatchScreen", ElementDef::fill());
    screen.addComponent<platform::Panel>().color = kBackdrop;
    // Centred on its own middle, so that it grows and shrinks about the table's centre.
    platform::GameObject& card = UiKit::element(scene, screen, "ScreenCard", {.size = Vec2(0)});
    MenuKit::frame(scene, card);
    stack(card, StackLayout::Direction::Column, kCardSpacing, kCardPadding);

    // Each a StackLayout places.
    platform::Label& titleText =
        UiKit::text(scene, card, "ScreenTitle", {.size = kLine},
                    {.fontSize = kTitleFont, .color = MenuStyle::cream, .bold = true});
    UiKit::element(scene, titleText.gameObject(), "TitleRule", ElementDef::at(Vec2(0), kTitleRule))
        .addComponent<platform::Image>()
        .color = MenuStyle::gold;
    platform::Label& winnerText = UiKit::text(scene, card, "WinnerText", {.size = kWinnerLine},
                                              {.fontSize = kWinnerFont, .color = MenuStyle::gold});
    platform::GameObject& winner = winnerText.gameObject();

    platform::GameObject& row = UiKit::element(scene, card, "ScreenButtons", {.size = Vec2(0)});
    stack(row, StackLayout::Direction::Row, kButtonSpacing, 0);
    platform::Button& play = button(scene, row, "PlayButton", MenuKit::Emphasis::Main);
    platform::Button& retry = button(scene, row, "RetryButton", MenuKit::Emphasis::Main);
    platform::Button& mainMenu = button(scene, row, "MainMenuButton", MenuKit::Emphasis::Choice);
    auto& menu = scene.createObject("GameMenu").addComponent<MenuGameScript>();
    menu.pantalla = &screen;
    menu.tituloText = &titleText;
    menu.ganador = &winnerText;
    menu.playButton = &play;
    menu.retryButton = &retry;
    menu.salirButton = &mainMenu;
    menu.playText = play.gameObject().getComponentInChildren<platform::Label>();
    menu.retryText = retry.gameObject().getComponentInChildren<platform::Label>();
    menu.salirText = mainMenu.gameObject().getComponentInChildren<platform::Label>();
    menu.pauseButton = scene.find("PauseButton");
    for (auto [name, caption] :
         {std::pair{"PointsP1", &menu.txtPuntosP1}, {"PointsP2", &menu.txtPuntosP2}})
        if (platform::GameObject* o = scene.find(name))
            *caption = o->getComponent<platform::Label>();
    play.onClick.addListener([&menu] { menu.onButtonPlay(); });
    retry.onClick.addListener([&menu] { menu.onButtonNextRetry(); });
    mainMenu.onClick.addListener([&menu] { menu.onButtonSalir(); });
    // Until the start, only PLAY is there to be seen.
    retry.gameObject().setActive(false);
    mainMenu.gameObject().setActive(false);
    winner.setActive(false);

    // NEXT asks for the championship's next match as the menus ask for a match.
    scene.createObject("LevelLoader").addComponent<LevelLoader>();
}
