#include "scenes/MatchHud.h"

#include "cue/ButtonAimScript.h"
#include "cue/ButtonFireScript.h"
#include "display/ControlResolution.h"

using platform::Rect;
using platform::Vec2;

namespace {

// Pixel rectangles on the 1280×720 reference canvas, from the bottom-left. The cloth and its
// frame cover x 158..1122, so the controls keep to the two side strips.
constexpr Rect kPowerSlider{40, 150, 60, 420};
constexpr Rect kPowerBar{110, 150, 16, 420};
constexpr Rect kMaxButton{40, 590, 60, 60};
constexpr Rect kAimButton{1150, 560, 110, 110};
constexpr Rect kFireButton{1150, 40, 110, 110};

}  // namespace

platform::GameObject& MatchHud::element(platform::Scene& scene, platform::GameObject& parent,
                                        const char* name, Rect pixels) {
    platform::GameObject& o = scene.createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors(Vec2(0), Vec2(0));
    rect.setPivot(Vec2(0));
    rect.setSizeDelta(pixels.size());
    rect.setAnchoredPosition(pixels.min());
    return o;
}

platform::Slider& MatchHud::slider(platform::Scene& scene, platform::GameObject& parent,
                                   const char* name, Rect pixels, bool interactive) {
    platform::GameObject& o = element(scene, parent, name, pixels);
    o.addComponent<platform::Image>().color = {0.1f, 0.1f, 0.1f, 0.6f};
    auto& s = o.addComponent<platform::Slider>();
    s.setDirection(platform::Slider::Direction::BottomToTop);
    // The cue's lowest power fraction up to full power.
    s.setRange(0.125f, 1.0f);
    s.setValueWithoutNotify(1.0f);
    s.setInteractable(interactive);
    // The fill stretches over the slider; the slider sets how far up it reaches.
    platform::GameObject& fill = scene.createObject("Fill", &o);
    auto& fillRect = fill.addComponent<platform::RectTransform>();
    fillRect.setAnchors(Vec2(0), Vec2(1));
    fillRect.setSizeDelta(Vec2(0));
    fill.addComponent<platform::Image>().color = {0.95f, 0.75f, 0.15f, 1};
    s.setFillRect(&fillRect);
    return s;
}

platform::GameObject& MatchHud::button(platform::Scene& scene, platform::GameObject& parent,
                                       const char* name, Rect pixels, const char* sprite) {
    platform::GameObject& o = element(scene, parent, name, pixels);
    o.addComponent<platform::Image>().sprite = sprite;
    o.addComponent<platform::Button>();
    return o;
}

platform::GameObject& MatchHud::build(platform::Scene& scene) {
    platform::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& scaler = canvas.addComponent<platform::CanvasScaler>();
    scaler.referenceResolution = {1280, 720};
    canvas.addComponent<ControlResolution>();

    platform::Slider& drag = slider(scene, canvas, "PowerSlider", kPowerSlider, true);
    platform::Slider& bar = slider(scene, canvas, "PowerBar", kPowerBar, false);
    platform::GameObject& max = button(scene, canvas, "MaxButton", kMaxButton, "MaxPower");
    platform::GameObject& aim = button(scene, canvas, "AimButton", kAimButton, "AimButton");
    aim.addComponent<ButtonAimScript>();
    platform::GameObject& fire = button(scene, canvas, "FireButton", kFireButton, "FireButtonPlayer1");
    auto& fireScript = fire.addComponent<ButtonFireScript>();
    fireScript.barraPotencia = &bar;
    fireScript.barraSlider = &drag;
    fireScript.btMaxSlider = max.getComponent<platform::Button>();
    fireScript.aimButton = &aim;
    return fire;
}
