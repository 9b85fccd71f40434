#include "scenes/TutorialHud.h"

#include <functional>
#include <utility>

#include "controls/ButtonAimScript.h"
#include "cue/CapaFantasma.h"
#include "cue/PoolCue.h"
#include "look/HudArt.h"
#include "scenes/MatchHud.h"
#include "tutorial/ButtonFireScriptTutorial.h"
#include "tutorial/CanvasTutorial.h"
#include "tutorial/DedoControl.h"
#include "tutorial/TableAnchor.h"
#include "tutorial/TutorialControl.h"
#include "ui/MenuBackKey.h"
#include "ui/MenuKit.h"
#include "ui/MenuStyle.h"

using platform::ElementDef;
using platform::GameObject;
using platform::Rect;
using platform::UiKit;
using platform::Vec2;
using platform::Vec3;

namespace {

// Pixel rectangles on the reference canvas, from the bottom-left, off the table's cloth and
// frame (x 136..1144, y 65..655) but for the menu and the card: the controls where the match has
// them, the menu button where the match's pause button sits, the skip button and the message in
// the top strip.
constexpr Rect kMenuButton{28, 28, 84, 84};
constexpr Rect kSkipButton{20, 658, 200, 58};
// Wide enough for the longest message (the Spanish one, about sixty characters) on one line.
constexpr Rect kMessageCard{240, 664, 890, 50};
constexpr int kMessageFontSize = 24;
// The menu, a card of the menu kit over the table's middle: its title and the lessons, one
// under the other, in canvas units from the card's felt's centre.
constexpr Rect kMenuPanel{320, 80, 640, 560};
constexpr float kMenuTitleY = 212;
constexpr Vec2 kMenuTitleSize{580, 70};
constexpr float kLessonWidth = 540, kLessonHeight = 84;
constexpr float kLessonY[] = {112, 12, -88, -188};
// Each lesson's picture at the left of its button, its caption in the rest.
constexpr float kLessonIconAt = 46, kLessonIcon = 58;
// The card that reads the table, wider than the menu for its lines of text.
constexpr Rect kTableCard{190, 80, 900, 560};
constexpr float kTableTitleY = 212;
constexpr Vec2 kTableTitleSize{820, 70};
constexpr float kTableTextY = 10;
constexpr Vec2 kTableTextSize{820, 320};
constexpr int kTableFontSize = 24;
constexpr float kGotItY = -205;
constexpr Vec2 kGotItSize{320, 76};
// Where the finger rests before it sets off, as a fraction of the screen: the table's middle,
// a little low, clear of the aim line.
constexpr Vec2 kRest{0.5f, 0.4f};
// Where the finger presses the two round buttons at the screen's right edge, as a fraction of
// each: on the face, left of the middle, so that the hand (which hangs down and to the right of
// its fingertip) stays on the screen; above the middle on the fire button, at the bottom.
constexpr Vec2 kOnAimButton{0.3f, 0.45f};
constexpr Vec2 kOnFireButton{0.3f, 0.62f};
// The slider's ends as the finger touches them: a hair inside, on the track.
constexpr float kSliderEnd = 0.04f;

constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kCardColour{0.05f, 0.05f, 0.05f, 0.75f};

ElementDef centred(float y, Vec2 size) {
    return {.anchor = Vec2(0.5f), .position = Vec2(0, y), .size = size};
}

// A white caption, by default over its whole parent.
platform::Label& caption(platform::Scene& scene, GameObject& parent, int fontSize,
                         const ElementDef& place = ElementDef::fill()) {
    return UiKit::text(scene, parent, "Caption", place, {.fontSize = fontSize, .color = kWhite});
}

// A point of `parent`'s rectangle, as a fraction of it: an anchor that keeps to its control.
GameObject& anchorOn(platform::Scene& scene, GameObject& parent, const char* name, Vec2 at) {
    return UiKit::element(scene, parent, name, ElementDef::point(at));
}

// A point over the table, kept where the camera shows `world` (or `follow` when given).
GameObject& anchorOver(platform::Scene& scene, GameObject& canvas, const char* name, Vec3 world,
                       GameObject* follow = nullptr) {
    GameObject& o = anchorOn(scene, canvas, name, Vec2(0));
    auto& anchor = o.addComponent<TableAnchor>();
    anchor.worldPoint = world;
    anchor.follow = follow;
    return o;
}

// The buttons of the tutorial's own menus, which click as menus do.
using MenuButtons = std::vector<platform::Button*>;

// Gives `o`'s button its action and keeps it among the menu buttons.
void bindMenu(MenuButtons& buttons, GameObject& o, std::function<void()> action) {
    auto* button = o.getComponent<platform::Button>();
    button->onClick.addListener(std::move(action));
    buttons.push_back(button);
}

// The match's controls, where the finger points and the lessons look.
struct Controls {
    platform::Slider& power;
    GameObject& aim;
    GameObject& fire;
};

Controls buildControls(platform::Scene& scene, GameObject& canvas,
                       const TutorialHud::Table& table) {
    platform::Slider& power =
        MatchHud::slider(scene, canvas, "PowerSlider", MatchHud::kPowerSlider, true);
    GameObject& aim = MatchHud::button(scene, canvas, "AimButton", MatchHud::kAimButton,
                                       "AimButton", MatchHud::kRightSide);
    aim.addComponent<ButtonAimScript>();
    GameObject& fire = MatchHud::button(scene, canvas, "FireButton", MatchHud::kFireButton,
                                        "FireButtonPlayer1", MatchHud::kRightSide);
    auto& fireScript = fire.addComponent<ButtonFireScriptTutorial>();
    fireScript.barraPotencia = &power;
    if (table.cue) fireScript.TacoDisparo = &table.cue->gameObject();
    return {power, aim, fire};
}

// The menu button where the match's pause button sits, and the skip button; returns the skip
// button.
GameObject& buildMenuAndSkip(platform::Scene& scene, GameObject& canvas, CanvasTutorial& tutorial,
                             MenuButtons& buttons) {
    GameObject& menu = MatchHud::button(scene, canvas, "MenuButton", kMenuButton, "MenuButton",
                                        MatchHud::kLeftSide);
    bindMenu(buttons, menu, [&tutorial] { tutorial.ButtonMenu(); });
    // Escape, a phone's back key, leaves the tutorial as this button does.
    canvas.addComponent<MenuBackKey>().back = menu.getComponent<platform::Button>();
    const MenuKit::Control skip = MenuKit::button(
        scene, canvas, "SkipButton", MatchHud::at(kSkipButton, MatchHud::kLeftSide), {});
    tutorial.txtSkip = skip.label;
    bindMenu(buttons, *skip.object, [&tutorial] { tutorial.ButtonSkip(); });
    return *skip.object;
}

void buildPowerMessage(platform::Scene& scene, GameObject& canvas, CanvasTutorial& tutorial) {
    GameObject& card = UiKit::element(scene, canvas, "PowerMessage",
                                      MatchHud::at(kMessageCard, MatchHud::kCentre));
    card.addComponent<platform::Panel>().color = kCardColour;
    card.getComponent<platform::Panel>()->sprite = "RoundedRect";
    // A message over the game, never in the pointer's way.
    card.getComponent<platform::Panel>()->raycastTarget = false;
    tutorial.txtPower = &caption(scene, card, kMessageFontSize);
    tutorial.txtPowerCard = &card;
}

void anchorFingerOnControls(platform::Scene& scene, const Controls& controls,
                            const TutorialHud::Table& table) {
    TutorialControl& player = *table.player;
    player.puntoButton = &anchorOn(scene, controls.aim, "AimButtonPoint", kOnAimButton);
    player.pointPowerButton = &anchorOn(scene, controls.fire, "FireButtonPoint", kOnFireButton);
    // On the slider where each value the power lesson sets shows: the track's top, its bottom
    // (the least power it offers), and the lesson's shot.
    const float least = table.cue ? table.cue->minPowerScalar : controls.power.minValue();
    const auto onSlider = [&](const char* name, float value) {
        const float t = (value - least) / (CanvasTutorial::kFullPower - least);
        return &anchorOn(scene, controls.power.gameObject(), name,
                         Vec2(0.5f, platform::clamp(t, kSliderEnd, 1 - kSliderEnd)));
    };
    player.pointPowerArriba = onSlider("PowerTopPoint", CanvasTutorial::kFullPower);
    player.pointPowerAbajo = onSlider("PowerBottomPoint", CanvasTutorial::kNoPower);
    player.pointPowerCentro = onSlider("PowerLessonPoint", CanvasTutorial::kLessonPower);
}

void anchorFingerOverTable(platform::Scene& scene, GameObject& canvas,
                           const TutorialHud::Table& table) {
    TutorialControl& player = *table.player;
    struct Over {
        platform::Ref<GameObject> TutorialControl::*anchor;
        const char* name;
        Vec3 world;
        GameObject* follow;
    };
    const Over anchors[] = {
        {&TutorialControl::puntoB, "DragMiddle", table.dragMiddle, nullptr},
        {&TutorialControl::pointDedoIzkArriba, "DragLeftTop", table.dragLeft[0], nullptr},
        {&TutorialControl::pointDedoIzkCentro, "DragLeftMiddle", table.dragLeft[1], nullptr},
        {&TutorialControl::pointDedoIzkAbajo, "DragLeftBottom", table.dragLeft[2], nullptr},
        {&TutorialControl::pointDedoDerArriba, "DragRightTop", table.dragRight[0], nullptr},
        {&TutorialControl::pointDedoDerCentro, "DragRightMiddle", table.dragRight[1], nullptr},
        {&TutorialControl::pointDedoDerAbajo, "DragRightBottom", table.dragRight[2], nullptr},
        {&TutorialControl::pointDedoCentroBall, "OnCueBall", Vec3(0), table.cueBall},
        {&TutorialControl::pointDedoArribaBall, "CueBallUp", Vec3(0),
         player.pointWhitePosArriba.get()},
        {&TutorialControl::pointDedoAbajoBall, "CueBallDown", Vec3(0),
         player.pointWhitePosAbajo.get()},
    };
    for (const Over& a : anchors)
        player.*a.anchor = &anchorOver(scene, canvas, a.name, a.world, a.follow);
}

// One entry of the menu: its button, its picture and what pressing it calls.
struct Lesson {
    const char* name;
    // What the lesson is about: the aim button, the cue ball, the power, the table.
    const char* icon;
    platform::Ref<platform::Label>& label;
    void (CanvasTutorial::*start)();
};

void buildLessonButton(platform::Scene& scene, GameObject& felt, CanvasTutorial& tutorial,
                       const Lesson& lesson, float y, MenuButtons& buttons) {
    const MenuKit::Control button =
        MenuKit::button(scene, felt, lesson.name, centred(y, {kLessonWidth, kLessonHeight}), {});
    lesson.label = button.label;
    bindMenu(buttons, *button.object, [&tutorial, start = lesson.start] { (tutorial.*start)(); });
    MenuKit::badge(scene, button, lesson.icon, kLessonIconAt, kLessonIcon);
}

// A card of the menu kit laid out on the reference canvas; returns its felt.
GameObject& cardAt(platform::Scene& scene, GameObject& canvas, const char* name, Rect pixels) {
    return MenuKit::frame(scene, UiKit::element(scene, canvas, name,
                                                MatchHud::at(pixels, MatchHud::kCentre)));
}

// The root of a card made by cardAt, from its felt.
GameObject& cardOf(GameObject& felt) {
    return felt.transform().parent()->parent()->gameObject();
}

// The lessons' menu, over the table and the controls; returns its card.
GameObject& buildLessonsMenu(platform::Scene& scene, GameObject& canvas, CanvasTutorial& tutorial,
                             MenuButtons& buttons) {
    GameObject& felt = cardAt(scene, canvas, "TutorialMenu", kMenuPanel);
    tutorial.txtTitulo =
        &MenuKit::title(scene, felt, "Title", centred(kMenuTitleY, kMenuTitleSize));
    const Lesson lessons[] = {
        {"CueLesson", "AimButton", tutorial.txtMenuCue, &CanvasTutorial::CueButton},
        {"WhiteBallLesson", "CueBallIcon", tutorial.txtMenuBall, &CanvasTutorial::WhiteBallButton},
        {"PowerLesson", "MaxPower", tutorial.txtMenupower, &CanvasTutorial::PowerButton},
        {"TableLesson", "BallIcon8", tutorial.txtMenuTable, &CanvasTutorial::TableButton},
    };
    for (std::size_t i = 0; i < std::size(lessons); ++i)
        buildLessonButton(scene, felt, tutorial, lessons[i], kLessonY[i], buttons);
    return cardOf(felt);
}

// The card that reads the table, in the menu's place while it shows; returns its card.
GameObject& buildTableCard(platform::Scene& scene, GameObject& canvas, CanvasTutorial& tutorial,
                           MenuButtons& buttons) {
    GameObject& felt = cardAt(scene, canvas, "TableCard", kTableCard);
    tutorial.txtTableTitle =
        &MenuKit::title(scene, felt, "TableTitle", centred(kTableTitleY, kTableTitleSize));
    tutorial.txtTable = &UiKit::text(scene, felt, "TableText", centred(kTableTextY, kTableTextSize),
                                     {.fontSize = kTableFontSize,
                                      .alignment = platform::TextAlignment::MiddleLeft,
                                      .color = MenuStyle::cream});
    const MenuKit::Control gotIt = MenuKit::button(scene, felt, "GotItButton",
                                                   centred(kGotItY, kGotItSize), {},
                                                   MenuKit::Emphasis::Main);
    tutorial.txtGotIt = gotIt.label;
    bindMenu(buttons, *gotIt.object, [&tutorial] { tutorial.CloseTableCard(); });
    return cardOf(felt);
}

// The finger, to be made last: drawn over everything, and never taking the pointer from what it
// points at.
GameObject& buildFinger(platform::Scene& scene, GameObject& canvas) {
    GameObject& finger = UiKit::element(
        scene, canvas, "Finger",
        {.anchor = Vec2(0), .size = Vec2(TutorialHud::kFingerSize), .pivot = HudArt::fingerTip()});
    auto& fingerImage = finger.addComponent<platform::Image>();
    fingerImage.sprite = "Finger";
    fingerImage.raycastTarget = false;
    auto& looks = finger.addComponent<DedoControl>();
    looks.dedoSuelto = "Finger";
    looks.dedoPush = "FingerPressed";
    return finger;
}

}  // namespace

std::vector<platform::Button*> TutorialHud::build(platform::Scene& scene, const Table& table) {
    GameObject& canvas = MatchHud::canvas(scene);
    auto& tutorial = canvas.addComponent<CanvasTutorial>();
    const Controls controls = buildControls(scene, canvas, table);
    MenuButtons menuButtons;
    GameObject& skip = buildMenuAndSkip(scene, canvas, tutorial, menuButtons);
    buildPowerMessage(scene, canvas, tutorial);
    TutorialControl* player = table.player;
    if (player) {
        anchorFingerOnControls(scene, controls, table);
        anchorFingerOverTable(scene, canvas, table);
    }
    GameObject& rest = anchorOn(scene, canvas, "FingerRest", kRest);
    GameObject& panel = buildLessonsMenu(scene, canvas, tutorial, menuButtons);
    tutorial.tableCard = &buildTableCard(scene, canvas, tutorial, menuButtons);
    GameObject& finger = buildFinger(scene, canvas);
    if (player) player->dedo = &finger;

    tutorial.DedoTutorial = player ? &player->gameObject() : nullptr;
    tutorial.panel = &panel;
    tutorial.dedo = &finger;
    tutorial.skipButton = &skip;
    tutorial.pointDedoCentro = &rest;
    tutorial.aimButton = &controls.aim;
    tutorial.sliderBar = &controls.power;
    tutorial.capaFan = table.preview;
    tutorial.mt = "PreviewLine";
    if (table.cue) tutorial.polCue = table.cue->poolCueGO.get();
    return menuButtons;
}
