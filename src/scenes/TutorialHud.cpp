#include "scenes/TutorialHud.h"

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

using platform::ElementDef;
using platform::GameObject;
using platform::Rect;
using platform::UiKit;
using platform::Vec2;
using platform::Vec3;

namespace {

// Pixel rectangles on the reference canvas, from the bottom-left, off the table's cloth and
// frame (x 136..1144, y 65..655) but for the menu panel: the controls where the match has them,
// the menu button where the match's pause button sits, the skip button and the message in the
// top strip.
constexpr Rect kMenuButton{28, 28, 84, 84};
constexpr Rect kSkipButton{20, 662, 200, 52};
// Wide enough for the longest message (the Spanish one, about sixty characters) on one line.
constexpr Rect kMessageCard{240, 664, 890, 50};
constexpr int kMessageFontSize = 24;
// The menu over the table's middle: its title and the three lessons, one under the other.
constexpr Rect kMenuPanel{320, 110, 640, 500};
constexpr Rect kMenuTitle{0, 410, 640, 80};
constexpr float kLessonX = 40, kLessonWidth = 560, kLessonHeight = 96;
// Each lesson's picture at the left of its button, its caption in the rest.
constexpr Rect kLessonIcon{18, 16, 64, 64};
constexpr float kCaptionLeft = 96, kCaptionRight = 16;
constexpr float kLessonY[] = {290, 170, 50};
constexpr int kLessonFontSize = 32;
constexpr int kTitleFontSize = 40;
constexpr int kSkipFontSize = 30;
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
constexpr platform::Color kPanelColour{0.1f, 0.1f, 0.1f, 0.88f};
constexpr platform::Color kLessonColour{0.16f, 0.42f, 0.3f, 1};
constexpr platform::Color kSkipColour{0.9f, 0.45f, 0.12f, 1};
constexpr platform::Color kCardColour{0.05f, 0.05f, 0.05f, 0.75f};

// A white caption, by default over its whole parent.
platform::Label& caption(platform::Scene& scene, GameObject& parent, int fontSize,
                         const ElementDef& place = ElementDef::fill()) {
    return UiKit::text(scene, parent, "Caption", place, {.fontSize = fontSize, .color = kWhite});
}

// A button with a text on a flat shape (the atlas's "RoundedRect" or "Pill").
GameObject& textButton(platform::Scene& scene, GameObject& parent, const char* name, Rect pixels,
                       Vec2 anchor, const char* shape, platform::Color colour, int fontSize,
                       platform::Ref<platform::Label>& label,
                       const ElementDef& captionPlace = ElementDef::fill()) {
    GameObject& o = MatchHud::button(scene, parent, name, pixels, shape, anchor);
    o.getComponent<platform::Image>()->color = colour;
    label = &caption(scene, o, fontSize, captionPlace);
    return o;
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

}  // namespace

std::vector<platform::Button*> TutorialHud::build(platform::Scene& scene, const Table& table) {
    GameObject& canvas = MatchHud::canvas(scene);
    auto& tutorial = canvas.addComponent<CanvasTutorial>();

    // The match's controls.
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

    std::vector<platform::Button*> menuButtons;
    const auto bind = [&menuButtons](GameObject& o, auto action) {
        auto* button = o.getComponent<platform::Button>();
        button->onClick.addListener(action);
        menuButtons.push_back(button);
    };
    GameObject& menu = MatchHud::button(scene, canvas, "MenuButton", kMenuButton, "MenuButton",
                                        MatchHud::kLeftSide);
    bind(menu, [&tutorial] { tutorial.ButtonMenu(); });
    GameObject& skip = textButton(scene, canvas, "SkipButton", kSkipButton, MatchHud::kLeftSide,
                                  "Pill", kSkipColour, kSkipFontSize, tutorial.txtSkip);
    bind(skip, [&tutorial] { tutorial.ButtonSkip(); });

    GameObject& card = UiKit::element(scene, canvas, "PowerMessage",
                                      MatchHud::at(kMessageCard, MatchHud::kCentre));
    card.addComponent<platform::Panel>().color = kCardColour;
    card.getComponent<platform::Panel>()->sprite = "RoundedRect";
    // A message over the game, never in the pointer's way.
    card.getComponent<platform::Panel>()->raycastTarget = false;
    tutorial.txtPower = &caption(scene, card, kMessageFontSize);
    tutorial.txtPowerCard = &card;

    // The finger's anchors: on the controls, and over the table.
    TutorialControl* player = table.player;
    if (player) {
        player->puntoButton = &anchorOn(scene, aim, "AimButtonPoint", kOnAimButton);
        player->pointPowerButton = &anchorOn(scene, fire, "FireButtonPoint", kOnFireButton);
        // On the slider where each value the power lesson sets shows: the track's top, its
        // bottom (the least power it offers), and the lesson's shot.
        const float least = table.cue ? table.cue->minPowerScalar : power.minValue();
        const auto onSlider = [&](const char* name, float value) {
            const float t = (value - least) / (CanvasTutorial::kFullPower - least);
            return &anchorOn(scene, power.gameObject(), name,
                             Vec2(0.5f, platform::clamp(t, kSliderEnd, 1 - kSliderEnd)));
        };
        player->pointPowerArriba = onSlider("PowerTopPoint", CanvasTutorial::kFullPower);
        player->pointPowerAbajo = onSlider("PowerBottomPoint", CanvasTutorial::kNoPower);
        player->pointPowerCentro = onSlider("PowerLessonPoint", CanvasTutorial::kLessonPower);

        player->puntoB = &anchorOver(scene, canvas, "DragMiddle", table.dragMiddle);
        player->pointDedoIzkArriba = &anchorOver(scene, canvas, "DragLeftTop", table.dragLeft[0]);
        player->pointDedoIzkCentro =
            &anchorOver(scene, canvas, "DragLeftMiddle", table.dragLeft[1]);
        player->pointDedoIzkAbajo = &anchorOver(scene, canvas, "DragLeftBottom", table.dragLeft[2]);
        player->pointDedoDerArriba = &anchorOver(scene, canvas, "DragRightTop", table.dragRight[0]);
        player->pointDedoDerCentro =
            &anchorOver(scene, canvas, "DragRightMiddle", table.dragRight[1]);
        player->pointDedoDerAbajo =
            &anchorOver(scene, canvas, "DragRightBottom", table.dragRight[2]);
        player->pointDedoCentroBall =
            &anchorOver(scene, canvas, "OnCueBall", Vec3(0), table.cueBall);
        player->pointDedoArribaBall =
            &anchorOver(scene, canvas, "CueBallUp", Vec3(0), player->pointWhitePosArriba.get());
        player->pointDedoAbajoBall =
            &anchorOver(scene, canvas, "CueBallDown", Vec3(0), player->pointWhitePosAbajo.get());
    }
    GameObject& rest = anchorOn(scene, canvas, "FingerRest", kRest);

    // The lessons' menu, over the table and the controls.
    GameObject& panel =
        UiKit::element(scene, canvas, "TutorialMenu", MatchHud::at(kMenuPanel, MatchHud::kCentre));
    auto& panelImage = panel.addComponent<platform::Panel>();
    panelImage.color = kPanelColour;
    panelImage.sprite = "RoundedRect";
    GameObject& title = UiKit::element(scene, panel, "Title", MatchHud::at(kMenuTitle));
    tutorial.txtTitulo = &caption(scene, title, kTitleFontSize);
    struct Lesson {
        const char* name;
        // What the lesson is about: the aim button, the cue ball, the power.
        const char* icon;
        platform::Ref<platform::Label>& label;
        void (CanvasTutorial::*start)();
    };
    const Lesson lessons[] = {
        {"CueLesson", "AimButton", tutorial.txtMenuCue, &CanvasTutorial::CueButton},
        {"WhiteBallLesson", "CueBallIcon", tutorial.txtMenuBall, &CanvasTutorial::WhiteBallButton},
        {"PowerLesson", "MaxPower", tutorial.txtMenupower, &CanvasTutorial::PowerButton},
    };
    for (std::size_t i = 0; i < std::size(lessons); ++i) {
        const Lesson& l = lessons[i];
        GameObject& button = textButton(scene, panel, l.name,
                                        Rect{kLessonX, kLessonY[i], kLessonWidth, kLessonHeight},
                                        Vec2(0), "RoundedRect", kLessonColour, kLessonFontSize,
                                        l.label, ElementDef::fill(kCaptionLeft, kCaptionRight));
        bind(button, [&tutorial, start = l.start] { (tutorial.*start)(); });
        auto& icon = UiKit::element(scene, button, "Icon", MatchHud::at(kLessonIcon))
                         .addComponent<platform::Image>();
        icon.sprite = l.icon;
        // The press is the button's, wherever on it.
        icon.raycastTarget = false;
    }

    // The finger, made last: drawn over everything, and never taking the pointer from what it
    // points at.
    GameObject& finger = UiKit::element(
        scene, canvas, "Finger",
        {.anchor = Vec2(0), .size = Vec2(kFingerSize), .pivot = HudArt::fingerTip()});
    auto& fingerImage = finger.addComponent<platform::Image>();
    fingerImage.sprite = "Finger";
    fingerImage.raycastTarget = false;
    auto& looks = finger.addComponent<DedoControl>();
    looks.dedoSuelto = "Finger";
    looks.dedoPush = "FingerPressed";
    if (player) player->dedo = &finger;

    tutorial.DedoTutorial = player ? &player->gameObject() : nullptr;
    tutorial.panel = &panel;
    tutorial.dedo = &finger;
    tutorial.skipButton = &skip;
    tutorial.pointDedoCentro = &rest;
    tutorial.aimButton = &aim;
    tutorial.sliderBar = &power;
    tutorial.capaFan = table.preview;
    tutorial.mt = "PreviewLine";
    if (table.cue) tutorial.polCue = table.cue->poolCueGO.get();
    return menuButtons;
}
