/*
 * Builds and runs the control that sets where the cue's tip strikes and how far the cue is raised.
 * build makes a small ball that opens a panel, and in the panel a pad, a slider and a close
 * button; start connects their events. The pad and the slider write into the cue's tip, and
 * showTip reads that tip back each frame, so the cue holds the value and a change made elsewhere
 * shows here too. The opener and the panel are available only while the fire button is.
 */
#include "ui/SpinControl.h"

#include <cmath>
#include <string>

#include "common/RunState.h"
#include "cue/PoolCue.h"
#include "ui/SpinPad.h"

using platform::ElementDef;
using platform::Rect;
using platform::UiKit;
using platform::Vec2;

namespace {

// The panel's inside, in its own pixels from its bottom-left (it is 300 × 400).
constexpr Rect kCaption{20, 350, 200, 44};
constexpr Rect kCloser{222, 352, 66, 40};
// Centred across the panel, as 30 + 240 leaves 30 on the right; its top, at 332, stays below the
// caption's 350.
constexpr Rect kPad{30, 92, 240, 240};
constexpr Rect kElevationText{10, 50, 280, 34};
constexpr Rect kElevation{30, 14, 240, 30};
constexpr float kBigMarker = 34, kSmallMarker = 14, kKnob = 40;
constexpr int kCaptionFont = 30, kSmallFont = 22;

ElementDef inside(Rect r) {
    return ElementDef::at(Vec2(0), r);
}

platform::RectTransform& marker(platform::Scene& scene, platform::GameObject& ball, float size) {
    platform::GameObject& m = UiKit::element(
        scene, ball, "TipMarker",
        {.anchor = Vec2(0.5f), .position = Vec2(0), .size = Vec2(size), .pivot = Vec2(0.5f)});
    auto& image = m.addComponent<platform::Image>();
    image.sprite = "SpinPoint";
    // The marker lies over the ball, so it must not catch the presses meant for the button or pad
    // beneath it.
    image.raycastTarget = false;
    return *m.getComponent<platform::RectTransform>();
}

// Rounds to the nearest whole degree, with halves away from zero: 12.5 gives 13°.
std::string degrees(float value) {
    return std::to_string(int(std::lround(value))) + "\u00B0";
}

}  // namespace

SpinControl& SpinControl::build(platform::Scene& scene, platform::GameObject& canvas,
                                platform::GameObject& fire, const ElementDef& ball,
                                const ElementDef& panelAt) {
    auto& control = canvas.addComponent<SpinControl>();
    control.fireButton = &fire;

    platform::GameObject& small = UiKit::element(scene, canvas, "SpinButton", ball);
    small.addComponent<platform::Image>().sprite = "SpinBall";
    control.opener = &small.addComponent<platform::Button>();
    control.smallMarker = &marker(scene, small, kSmallMarker);

    platform::GameObject& panel = UiKit::element(scene, canvas, "SpinPanel", panelAt);
    panel.addComponent<platform::Panel>().color = {0.05f, 0.07f, 0.06f, 0.85f};
    control.panel = &panel;
    control.caption = &UiKit::text(
        scene, panel, "SpinCaption", inside(kCaption),
        {.fontSize = kCaptionFont, .alignment = platform::TextAlignment::MiddleLeft, .bold = true});

    platform::GameObject& closer = UiKit::element(scene, panel, "SpinClose", inside(kCloser));
    auto& closerFace = closer.addComponent<platform::Image>();
    closerFace.sprite = "RoundedRect";
    closerFace.color = {0.86f, 0.2f, 0.14f, 1};
    control.closer = &closer.addComponent<platform::Button>();
    UiKit::label(closer, {.text = "OK", .fontSize = kSmallFont, .bold = true});

    platform::GameObject& big = UiKit::element(scene, panel, "SpinPad", inside(kPad));
    big.addComponent<platform::Image>().sprite = "SpinBall";
    auto& pad = big.addComponent<SpinPad>();
    pad.transition = platform::Selectable::Transition::None;
    pad.marker = &marker(scene, big, kBigMarker);
    control.pad = &pad;

    control.elevationText = &UiKit::text(scene, panel, "ElevationText", inside(kElevationText),
                                         {.fontSize = kSmallFont});
    platform::GameObject& track = UiKit::element(scene, panel, "Elevation", inside(kElevation));
    auto& trackImage = track.addComponent<platform::Image>();
    trackImage.sprite = "RoundedRect";
    trackImage.color = {0.2f, 0.22f, 0.22f, 1};
    auto& slider = track.addComponent<platform::Slider>();
    slider.setRange(0, CueTip::kMaxElevationDeg);
    slider.setWholeNumbers(true);
    slider.setValueWithoutNotify(0);
    platform::GameObject& fill = UiKit::element(scene, track, "Fill", ElementDef::fill());
    auto& fillImage = fill.addComponent<platform::Image>();
    fillImage.sprite = "RoundedRect";
    fillImage.color = {0.95f, 0.75f, 0.15f, 1};
    slider.setFillRect(fill.getComponent<platform::RectTransform>());
    // The knob is anchored along the track's full height, so its own height is an addition to it:
    // 30 of track and 40 - 30 = 10 more give 40, as tall as it is wide.
    platform::GameObject& knob = UiKit::element(scene, track, "Handle",
                                                {.anchor = Vec2(0),
                                                 .size = Vec2(kKnob, kKnob - kElevation.height),
                                                 .pivot = Vec2(0.5f),
                                                 .anchorMax = Vec2(0, 1)});
    knob.addComponent<platform::Image>().sprite = "SliderKnob";
    slider.setHandleRect(knob.getComponent<platform::RectTransform>());
    control.elevation = &slider;

    // Closed until the opener is pressed. isOpen reads this same flag, so there is no separate
    // open state to keep in step.
    panel.setActive(false);
    return control;
}

void SpinControl::start() {
    // The listeners hold a Ref and test it before use, since a button could still fire after this
    // component is gone.
    const platform::Ref<SpinControl> self(this);
    if (platform::Button* b = opener.get())
        b->onClick.addListener([self] {
            if (self) self->open(!self->isOpen());
        });
    if (platform::Button* b = closer.get())
        b->onClick.addListener([self] {
            if (self) self->open(false);
        });
    if (SpinPad* p = pad.get())
        p->onOffsetChanged.addListener([self](Vec2 offset) {
            if (!self) return;
            // Only the cue is written here; the markers follow at the next showTip. With no cue
            // the new offset is dropped.
            if (PoolCue* c = self->cue()) c->tip.offset = offset;
        });
    if (platform::Slider* s = elevation.get())
        s->onValueChanged.addListener([self](float deg) {
            if (!self) return;
            if (PoolCue* c = self->cue()) c->tip.elevationDeg = deg;
        });
    showTip();
}

// The cue is looked up on first need and kept. While none is found each call searches again, so
// the cue may appear later than this control, and callers have to handle null.
PoolCue* SpinControl::cue() {
    if (!cue_) {
        const std::vector<PoolCue*> cues = engine().findObjectsOfType<PoolCue>(true);
        if (!cues.empty()) cue_ = cues.front();
    }
    return cue_.get();
}

bool SpinControl::isOpen() const {
    const platform::GameObject* p = panel.get();
    return p && p->activeSelf();
}

void SpinControl::open(bool shown) {
    if (platform::GameObject* p = panel.get()) p->setActive(shown);
    showTip();
}

void SpinControl::update() {
    // Up with the fire button: a person's turn, in running play.
    const platform::GameObject* fire = fireButton.get();
    const platform::Button* fireFace = fire ? fire->getComponent<platform::Button>() : nullptr;
    // A fire object without a Button counts by its active flag alone; a missing one hides the
    // opener and closes the panel.
    const bool up = fire && fire->activeSelf() && (!fireFace || fireFace->enabled());
    if (platform::Button* b = opener.get(); b && b->gameObject().activeSelf() != up)
        b->gameObject().setActive(up);
    // The panel is closed along with its opener, or it could still change the tip once the fire
    // button is gone.
    if (!up && isOpen()) open(false);
    showTip();
}

void SpinControl::showTip() {
    const PoolCue* c = cue();
    const CueTip tip = c ? c->tip : CueTip{};
    if (SpinPad* p = pad.get()) p->show(tip.offset);
    if (platform::RectTransform* m = smallMarker.get()) SpinPad::place(*m, tip.offset);
    // Set without notifying, because the slider's listener writes to the cue and would send the
    // shown value back into it.
    if (platform::Slider* s = elevation.get(); s && s->value() != tip.elevationDeg)
        s->setValueWithoutNotify(tip.elevationDeg);
    // The language is read on each call, so a change of it reaches the open panel at the next
    // frame.
    const bool english = RunState::of(engine()).isUk;
    // Written only when they change: the control shows them every frame.
    const auto write = [](platform::Label* l, const std::string& text) {
        if (l && l->text != text) l->text = text;
    };
    write(caption.get(), english ? "SPIN" : "EFECTO");
    write(elevationText.get(),
          (english ? "ELEVATION " : "ELEVACI\u00D3N ") + degrees(tip.elevationDeg));
}
