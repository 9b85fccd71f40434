#include "scenes/MatchHud.h"

#include <string>

#include "common/ReferenceScreen.h"
#include "controls/ButtonAimScript.h"
#include "controls/ButtonFireScript.h"
#include "display/ControlResolution.h"
#include "scenes/PausePanel.h"
#include "ui/BallIconScript.h"
#include "ui/MatchKeys.h"
#include "ui/MenuScriptInGame.h"
#include "ui/MostrarPuntos.h"
#include "ui/PlayersStrip.h"
#include "ui/SpinControl.h"
#include "ui/TitleCard.h"

using platform::ElementDef;
using platform::Rect;
using platform::UiKit;
using platform::Vec2;

namespace {

constexpr Vec2 kReference{ReferenceScreen::Width, ReferenceScreen::Height};
// Pixel rectangles on the reference canvas, from the bottom-left. The cloth and its frame cover
// x 136..1144 and y 65..655, so the controls keep to the side and top strips.
constexpr Rect kPowerBar{110, 150, 16, 420};
constexpr Rect kMaxButton{40, 590, 60, 60};
constexpr Rect kPauseButton{40, 40, 60, 60};
// The spin control's small ball between the fire and aim buttons; its panel opens beside it,
// over the table's foot end, and closes again before the shot.
constexpr Rect kSpinButton{1165, 200, 80, 80};
constexpr Rect kSpinPanel{845, 150, 300, 400};
// Each counter's caption ("POINTS P1: ") ends where its number starts: the first's in the
// corner above the MAX button, the second's before the second number. All keep to the strip's
// upper part, where the second number passes over the aim button's column.
constexpr Rect kPointsP1{0, 672, 156, 48};
constexpr Rect kScoreP1{160, 672, 140, 48};
constexpr Rect kPointsP2{975, 672, 135, 48};
constexpr Rect kScoreP2{1114, 672, 140, 48};
constexpr int kPointsFontSize = 22;
// The players' strip fills the top between the scores, in one row with them just over the
// table at every shape, as a tall or a 4:3 screen leaves room above it. The card rests on the table's far rail under it, so that neither its rest nor its
// slide off to the right covers the strip (the bottom strip is the banner's); its text is
// small enough for the longest message of any game (about fifty characters) to stay on one
// line inside it.
constexpr Rect kPlayersStrip{310, 661, 660, 56};
constexpr Rect kTitleCard{310, 604, 660, 44};
constexpr int kCardFontSize = 25;
constexpr int kHudFontSize = 36;
// The pocketed-ball icons sit just above the pause panel: the stripes row over the solids row,
// each with the label of the player holding that group at its left.
constexpr Rect kIconPanel{390, 495, 500, 130};
constexpr int kStripesRowY = 75;
constexpr int kSolidsRowY = 15;
constexpr float kIconSize = 40;
constexpr float kIconStep = 48;
constexpr float kIconColumn = 150;
constexpr Rect kPlayerLabel{10, 0, 130, kIconSize};
constexpr int kPlayerFontSize = 28;

platform::LabelDef text(const char* value, platform::TextAlignment alignment,
                        int fontSize = kHudFontSize) {
    return {.text = value, .fontSize = fontSize, .alignment = alignment};
}

// Green for the softest shot, amber half-way, red at full power.
platform::Color powerColour(float t) {
    constexpr platform::Color soft{0.25f, 0.8f, 0.35f, 1}, middle{0.95f, 0.75f, 0.15f, 1},
        hard{0.9f, 0.25f, 0.15f, 1};
    const auto mix = [](platform::Color a, platform::Color b, float k) {
        const auto at = [k](float x, float y) { return x + (y - x) * k; };
        return platform::Color{at(a.r, b.r), at(a.g, b.g), at(a.b, b.b), 1};
    };
    return t < 0.5f ? mix(soft, middle, 2 * t) : mix(middle, hard, 2 * t - 1);
}

}  // namespace

ElementDef MatchHud::at(Rect pixels, Vec2 anchor) {
    return ElementDef::at(anchor,
                          {pixels.x - anchor.x * kReference.x, pixels.y - anchor.y * kReference.y,
                           pixels.width, pixels.height});
}

platform::Slider& MatchHud::slider(platform::Scene& scene, platform::GameObject& parent,
                                   const char* name, Rect pixels, bool interactive) {
    platform::GameObject& o = UiKit::element(scene, parent, name, at(pixels, kLeftSide));
    auto& track = o.addComponent<platform::Image>();
    track.sprite = "RoundedRect";
    track.color = {0.1f, 0.1f, 0.1f, 0.6f};
    auto& s = o.addComponent<platform::Slider>();
    s.setDirection(platform::Slider::Direction::BottomToTop);
    // The cue's lowest power fraction up to full power.
    s.setRange(0.125f, 1.0f);
    s.setValueWithoutNotify(1.0f);
    s.setInteractable(interactive);
    // The fill stretches over the slider; the slider sets how far up it reaches.
    platform::GameObject& fill = UiKit::element(scene, o, "Fill", ElementDef::fill());
    auto& fillImage = fill.addComponent<platform::Image>();
    fillImage.sprite = "RoundedRect";
    s.setFillRect(fill.getComponent<platform::RectTransform>());
    // The fill warms with the power, so that a glance tells a soft shot from a hard one.
    const auto warm = [&s, &fillImage](float) {
        fillImage.color = powerColour(s.normalizedValue());
    };
    s.onValueChanged.addListener(warm);
    warm(s.value());
    return s;
}

platform::GameObject& MatchHud::button(platform::Scene& scene, platform::GameObject& parent,
                                       const char* name, Rect pixels, const char* sprite,
                                       Vec2 anchor) {
    platform::GameObject& o = UiKit::element(scene, parent, name, at(pixels, anchor));
    o.addComponent<platform::Image>().sprite = sprite;
    o.addComponent<platform::Button>();
    return o;
}

platform::GameObject& MatchHud::canvas(platform::Scene& scene) {
    platform::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    canvas.addComponent<platform::CanvasScaler>().referenceResolution = kReference;
    canvas.addComponent<ControlResolution>();
    return canvas;
}

platform::GameObject& MatchHud::build(platform::Scene& scene) {
    platform::GameObject& canvas = MatchHud::canvas(scene);

    platform::Slider& drag = slider(scene, canvas, "PowerSlider", kPowerSlider, true);
    platform::Slider& bar = slider(scene, canvas, "PowerBar", kPowerBar, false);
    platform::GameObject& max =
        button(scene, canvas, "MaxButton", kMaxButton, "MaxPower", kLeftSide);
    platform::GameObject& aim =
        button(scene, canvas, "AimButton", kAimButton, "AimButton", kRightSide);
    aim.addComponent<ButtonAimScript>();
    platform::GameObject& fire =
        button(scene, canvas, "FireButton", kFireButton, "FireButtonPlayer1", kRightSide);
    auto& fireScript = fire.addComponent<ButtonFireScript>();
    fireScript.barraPotencia = &bar;
    fireScript.barraSlider = &drag;
    fireScript.btMaxSlider = max.getComponent<platform::Button>();
    fireScript.aimButton = &aim;
    SpinControl::build(scene, canvas, fire, at(kSpinButton, kRightSide),
                       at(kSpinPanel, kRightSide));

    auto& scores = canvas.addComponent<MostrarPuntos>();
    scores.countP1 = &UiKit::text(scene, canvas, "ScoreP1", at(kScoreP1, kCentre),
                                  text("0", platform::TextAlignment::MiddleLeft));
    scores.countP2 = &UiKit::text(scene, canvas, "ScoreP2", at(kScoreP2, kCentre),
                                  text("0", platform::TextAlignment::MiddleLeft));
    // Their texts come with the start screen.
    for (const auto& [name, rect] : {std::pair{"PointsP1", kPointsP1}, {"PointsP2", kPointsP2}})
        UiKit::text(scene, canvas, name, at(rect, kCentre),
                    text("", platform::TextAlignment::MiddleRight, kPointsFontSize));

    PlayersStrip::build(scene, canvas, at(kPlayersStrip, kCentre));

    platform::GameObject& card =
        UiKit::element(scene, canvas, "TitleCard", at(kTitleCard, kCentre));
    card.addComponent<platform::Panel>().color = {0.05f, 0.05f, 0.05f, 0.75f};
    card.addComponent<TitleCard>().labeltxt =
        &UiKit::text(scene, card, "TitleText", ElementDef::fill(),
                     text("", platform::TextAlignment::MiddleCenter, kCardFontSize));

    platform::GameObject& iconPanel =
        UiKit::element(scene, canvas, "BallIcons", at(kIconPanel, kCentre));
    iconPanel.addComponent<platform::Panel>().color = {0.1f, 0.1f, 0.1f, 0.85f};
    auto& icons = canvas.addComponent<BallIconScript>();
    icons.controlBall = &iconPanel;
    icons.posYUp = kStripesRowY;
    icons.posYAbajo = kSolidsRowY;
    for (int i = 0; i < 7; ++i) {
        auto icon = [&](int number, int row) {
            const std::string sprite = "BallIcon" + std::to_string(number);
            platform::GameObject& o = UiKit::element(
                scene, iconPanel, sprite.c_str(),
                at({kIconColumn + kIconStep * float(i), float(row), kIconSize, kIconSize}));
            auto& image = o.addComponent<platform::Image>();
            image.sprite = sprite;
            return &image;
        };
        icons.lisas[std::size_t(i)] = icon(i + 1, kSolidsRowY);
        icons.rayadas[std::size_t(i)] = icon(i + 9, kStripesRowY);
    }
    auto playerLabel = [&](const char* name, const char* value, int row) {
        Rect r = kPlayerLabel;
        r.y = float(row);
        return &UiKit::text(scene, iconPanel, name, at(r),
                            text(value, platform::TextAlignment::MiddleLeft, kPlayerFontSize));
    };
    icons.TextP1 = playerLabel("TextP1", "Player 1", kStripesRowY);
    icons.TextP2 = playerLabel("TextP2", "Player 2", kSolidsRowY);

    platform::GameObject& pause =
        button(scene, canvas, "PauseButton", kPauseButton, "PauseButton", kLeftSide);
    MenuScriptInGame& menu = PausePanel::build(scene, canvas, pause);
    auto& keys = canvas.addComponent<MatchKeys>();
    keys.fire = &fireScript;
    keys.pauseMenu = &menu;
    keys.pauseButton = pause.getComponent<platform::Button>();
    return fire;
}
