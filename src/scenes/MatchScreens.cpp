#include "scenes/MatchScreens.h"

#include "core/LevelLoader.h"
#include "scenes/MatchHud.h"
#include "ui/MenuGameScript.h"
#include "ui/MenuKit.h"
#include "ui/MenuStyle.h"
#include "ui/StackLayout.h"

using platform::Color;
using platform::Rect;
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

platform::GameObject& child(platform::Scene& scene, platform::GameObject& parent, const char* name,
                            Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    platform::GameObject& o = scene.createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setSizeDelta(size);
    return o;
}

// An element stretched over its parent.
platform::GameObject& filling(platform::Scene& scene, platform::GameObject& parent,
                              const char* name) {
    return child(scene, parent, name, Vec2(0), Vec2(1), Vec2(0));
}

// An element of its own size that a StackLayout places.
platform::GameObject& stacked(platform::Scene& scene, platform::GameObject& parent,
                              const char* name, Vec2 size) {
    return child(scene, parent, name, Vec2(0.5f), Vec2(0.5f), size);
}

platform::Label& text(platform::GameObject& o, int fontSize, Color colour) {
    auto& label = o.addComponent<platform::Label>();
    label.fontSize = fontSize;
    label.alignment = platform::TextAlignment::MiddleCenter;
    label.color = colour;
    return label;
}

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
    return *MenuKit::button(scene, row, name, {Vec2(0.5f), Vec2(0), kButton}, {}, emphasis).button;
}

void MatchScreens::build(platform::Scene& scene, platform::GameObject& canvas) {
    platform::GameObject& screen = filling(scene, canvas, "MatchScreen");
    screen.addComponent<platform::Panel>().color = kBackdrop;
    // Centred on its own middle, so that it grows and shrinks about the table's centre.
    platform::GameObject& card = stacked(scene, screen, "ScreenCard", Vec2(0));
    MenuKit::frame(scene, card);
    stack(card, StackLayout::Direction::Column, kCardSpacing, kCardPadding);

    platform::GameObject& title = stacked(scene, card, "ScreenTitle", kLine);
    platform::Label& titleText = text(title, kTitleFont, MenuStyle::cream);
    titleText.bold = true;
    MatchHud::element(scene, title, "TitleRule", kTitleRule).addComponent<platform::Image>().color =
        MenuStyle::gold;
    platform::GameObject& winner = stacked(scene, card, "WinnerText", kWinnerLine);
    platform::Label& winnerText = text(winner, kWinnerFont, MenuStyle::gold);

    platform::GameObject& row = stacked(scene, card, "ScreenButtons", Vec2(0));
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
