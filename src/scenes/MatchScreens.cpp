#include "scenes/MatchScreens.h"

#include <string>

#include "core/LevelLoader.h"
#include "ui/MatchFigures.h"
#include "ui/MatchReport.h"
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
// y 65..655) and fits what it shows: the title, the game and the opponent before the match, the
// winner line (the longest, in Spanish, on one line), the reason and the figures after it, and a
// row of the main action (PLAY, RETRY or NEXT) beside MAIN MENU, in the menus' look: a
// wood-framed card of felt, a gold button beside an ivory one.
constexpr float kCardPadding = 34;
constexpr float kCardSpacing = 22;
constexpr Vec2 kLine{760, 64};
constexpr Vec2 kWinnerLine{760, 56};
constexpr Rect kTitleRule{280, -6, 200, 4};
constexpr Vec2 kButton{360, MenuStyle::mainRowHeight};
constexpr float kButtonSpacing = 30;
constexpr int kTitleFont = 44;
constexpr int kWinnerFont = 36;
// The start card's game and opponent, the result card's reason under the winner.
constexpr Vec2 kGameLine{760, 40};
constexpr Vec2 kOpponentLine{760, 34};
constexpr Vec2 kReasonLine{760, 36};
constexpr int kGameFont = 30;
constexpr int kOpponentFont = 24;
constexpr int kReasonFont = 26;
// The figures' table: a caption column and a column a player, a row a figure under the
// players' names.
constexpr float kCaptionColumn = 300;
constexpr float kSeatColumn = 200;
constexpr float kFigureRow = 30;
constexpr int kFigureFont = 22;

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
    // On an object of its own, always active, as the screen it fills is hidden until it is
    // needed.
    auto& report = scene.createObject("MatchReport").addComponent<MatchReport>();
    report.figures = canvas.getComponentInChildren<MatchFigures>();
    report.game = &UiKit::text(scene, card, "GameText", {.size = kGameLine},
                               {.fontSize = kGameFont, .color = MenuStyle::gold, .bold = true});
    report.opponent = &UiKit::text(scene, card, "OpponentText", {.size = kOpponentLine},
                                   {.fontSize = kOpponentFont, .color = MenuStyle::cream});
    report.reason = &UiKit::text(scene, card, "ReasonText", {.size = kReasonLine},
                                 {.fontSize = kReasonFont, .color = MenuStyle::cream});
    platform::GameObject& table = UiKit::element(
        scene, card, "FiguresTable",
        {.size = {kCaptionColumn + 2 * kSeatColumn, kFigureRow * float(MatchReport::kRows)}});
    report.table = &table;
    for (std::size_t r = 0; r < MatchReport::kRows; ++r) {
        const float y = kFigureRow * float(MatchReport::kRows - 1 - r);
        const platform::Color ink = r == 0 ? MenuStyle::gold : MenuStyle::cream;
        const auto cell = [&](const char* name, float x, float width,
                              platform::TextAlignment alignment) {
            return &UiKit::text(
                scene, table, name, ElementDef::at(Vec2(0), {x, y, width, kFigureRow}),
                {.fontSize = kFigureFont, .alignment = alignment, .color = ink, .bold = r == 0});
        };
        const std::string row = std::to_string(r);
        report.rows[r].caption = cell(("FigureCaption" + row).c_str(), 0, kCaptionColumn,
                                      platform::TextAlignment::MiddleCenter);
        for (std::size_t seat : {0u, 1u})
            report.rows[r].values[seat] =
                cell(("FigureSeat" + std::to_string(seat + 1) + "_" + row).c_str(),
                     kCaptionColumn + kSeatColumn * float(seat), kSeatColumn,
                     platform::TextAlignment::MiddleCenter);
    }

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
