/*
 * Builds the menus' shared parts out of plain UI elements: the screen with its backdrop, framed
 * cards, titles, buttons, switches, icons and bars. A menu starts with screen, puts cards on the
 * canvas it returns and places controls on the felt that card returns. Buttons, cycles and toggles
 * all come from pressable, which gives them a MenuButtonLook; marks and badges added later
 * register with it so that they fade together with the caption.
 */
#include "ui/MenuKit.h"

#include <algorithm>

#include "common/ReferenceScreen.h"
#include "look/MenuArt.h"
#include "ui/MenuButtonLook.h"
#include "ui/MenuShape.h"
#include "ui/MenuStyle.h"
#include "ui/MenuToggle.h"

using platform::ElementDef;
using platform::UiKit;
using platform::Vec2;

namespace {

using S = MenuStyle;

}  // namespace

// Images let the pointer through by default, so that decoration does not take presses meant for a
// control under it. Parts that must be pressed turn raycastTarget on again, as pressable and icon
// do. A null sprite leaves the image's own default in place.
platform::Image& MenuKit::image(platform::GameObject& o, const char* sprite,
                                platform::Color colour) {
    auto& img = o.addComponent<platform::Image>();
    if (sprite) img.sprite = sprite;
    img.color = colour;
    img.raycastTarget = false;
    return img;
}

// Returns the canvas. The backdrop is its first child, so what menus add afterwards lies over it.
platform::GameObject& MenuKit::screen(platform::Scene& scene) {
    scene.createObject("EventSystem").addComponent<platform::EventSystem>();
    platform::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& scaler = canvas.addComponent<platform::CanvasScaler>();
    scaler.referenceResolution = Vec2(ReferenceScreen::Width, ReferenceScreen::Height);
    // Before the fit, which fits the reference the shape sets.
    canvas.addComponent<MenuShape>();
    canvas.addComponent<platform::CanvasFit>();
    image(UiKit::element(scene, canvas, "Backdrop", ElementDef::fill()), MenuArt::kBackdrop,
          {1, 1, 1, 1});
    return canvas;
}

platform::GameObject& MenuKit::card(platform::Scene& scene, platform::GameObject& parent,
                                    const char* name, const ElementDef& def) {
    return frame(scene, UiKit::element(scene, parent, name, def));
}

// Stacks the card from back to front: shadow, dark wood, lighter rail, gold inlay and felt, each
// of the last three further in than the one before. Returns the felt, not the frame, so a card's
// contents are laid out inside the rail.
platform::GameObject& MenuKit::frame(platform::Scene& scene, platform::GameObject& root) {
    // Negative insets reach outside the card: half a drop at the left and right and a full drop
    // below. The positive top inset lowers the upper edge, so the shadow seems to fall downwards.
    image(UiKit::element(scene, root, "Shadow",
                         ElementDef::fill(-S::drop * 0.5f, -S::drop * 0.5f, -S::drop, S::drop)),
          MenuArt::kCardShape, S::shadow);
    platform::GameObject& frame = UiKit::element(scene, root, "Frame", ElementDef::fill());
    auto& wood = frame.addComponent<platform::Panel>();
    wood.sprite = MenuArt::kCardShape;
    wood.color = S::woodDark;
    // A lighter band inside the dark edge reads as a rounded rail.
    const float edge = 3;
    image(UiKit::element(scene, frame, "Rail", ElementDef::fill(edge, edge, edge, edge)),
          MenuArt::kCardShape, S::wood);
    // A thin gold inlay round the felt.
    const float inlay = S::frame - 3;
    platform::Color gold = S::gold;
    gold.a = 0.7f;
    image(UiKit::element(scene, frame, "Inlay", ElementDef::fill(inlay, inlay, inlay, inlay)),
          MenuArt::kFeltShape, gold);
    platform::GameObject& felt = UiKit::element(
        scene, frame, "Felt", ElementDef::fill(S::frame, S::frame, S::frame, S::frame));
    image(felt, MenuArt::kFeltShape, S::cardFelt);
    return felt;
}

platform::Label& MenuKit::title(platform::Scene& scene, platform::GameObject& parent,
                                const char* name, const ElementDef& def, std::string text) {
    return UiKit::text(scene, parent, name, def,
                       {std::move(text), int(S::titleFont), platform::TextAlignment::MiddleCenter,
                        S::cream, true});
}

// Builds a button as two layers: the root image is the lip, and the face covers it except for a
// strip of S::lip at the bottom. rightMark widens the caption's right inset to keep room for a
// chevron or a switch; a plain button passes 0.
MenuKit::Control MenuKit::pressable(platform::Scene& scene, platform::GameObject& parent,
                                    const char* name, const ElementDef& def, std::string text,
                                    Emphasis emphasis, float rightMark) {
    const bool main = emphasis == Emphasis::Main;
    platform::GameObject& root = UiKit::element(scene, parent, name, def);
    // The lip under the face takes the pointer for the whole button.
    image(root, MenuArt::kButtonShape, main ? S::goldLip : S::ivoryLip).raycastTarget = true;
    auto& button = root.addComponent<platform::Button>();
    platform::Image& face =
        image(UiKit::element(scene, root, "Face", ElementDef::fill(0, 0, S::lip, 0)),
              MenuArt::kButtonShape, main ? S::goldFace : S::ivory);
    // The button tints the face, so the lip keeps its colour while pressed.
    button.setImage(&face);
    button.colors.pressed = {0.8f, 0.8f, 0.8f, 1};

    platform::Label& label = UiKit::text(
        scene, root, "Label", ElementDef::fill(S::textInset, S::textInset + rightMark, S::lip, 0),
        {std::move(text), int(main ? S::mainButtonFont : S::buttonFont),
         platform::TextAlignment::MiddleCenter, main ? S::goldInk : S::ivoryInk, true});

    // Must be on the root before this returns: cycle, toggle and badge fetch it from there without
    // a check.
    auto& look = root.addComponent<MenuButtonLook>();
    look.button = &button;
    look.face = &face;
    look.add(label);
    return {&root, &button, &label};
}

MenuKit::Control MenuKit::button(platform::Scene& scene, platform::GameObject& parent,
                                 const char* name, const ElementDef& def, std::string caption,
                                 Emphasis emphasis) {
    return pressable(scene, parent, name, def, std::move(caption), emphasis, 0);
}

// A button whose caption names the current choice, with a chevron at the right as a sign that
// pressing moves on. The caption is the caller's to change through the returned label.
MenuKit::Control MenuKit::cycle(platform::Scene& scene, platform::GameObject& parent,
                                const char* name, const ElementDef& def, std::string caption) {
    Control c =
        pressable(scene, parent, name, def, std::move(caption), Emphasis::Choice, S::sideMark);
    // Centred in the sideMark strip that the caption leaves free. Half a lip upwards puts it at
    // the middle of the face, not of the whole button.
    platform::GameObject& mark =
        UiKit::element(scene, *c.object, "Chevron",
                       {.anchor = Vec2(1, 0.5f),
                        .position = Vec2(-S::sideMark * 0.5f, S::lip * 0.5f),
                        .size = Vec2(26, 36)});
    // The alpha is set before the mark is handed to MenuButtonLook, which fades parts from the
    // colour they were built with.
    platform::Color ink = S::ivoryInk;
    ink.a = 0.75f;
    c.object->getComponent<MenuButtonLook>()->add(image(mark, MenuArt::kChevron, ink));
    return c;
}

// A button with a switch at its right end, made of a track and a knob held by a MenuToggle. It is
// built in the off state, so the caller must set the real one.
MenuKit::Control MenuKit::toggle(platform::Scene& scene, platform::GameObject& parent,
                                 const char* name, const ElementDef& def, std::string caption) {
    Control c =
        pressable(scene, parent, name, def, std::move(caption), Emphasis::Choice, S::sideMark);
    platform::GameObject& track =
        UiKit::element(scene, *c.object, "Switch",
                       {.anchor = Vec2(1, 0.5f),
                        .position = Vec2(-S::sideMark * 0.5f - 4, S::lip * 0.5f),
                        .size = Vec2(72, 38)});
    platform::GameObject& knob =
        UiKit::element(scene, track, "Knob", {.anchor = Vec2(0, 0.5f), .size = Vec2(30)});
    image(knob, "Pill", {1, 1, 1, 1});
    auto& toggle = c.object->addComponent<MenuToggle>();
    // The knob is looked up as a rect because it is moved, while the track is kept as an image
    // because it is recoloured.
    toggle.track = &image(track, "Pill", S::switchOff);
    toggle.knob = knob.getComponent<platform::RectTransform>();
    toggle.setOn(false);
    // The track joins the caption in fading when the button cannot be pressed; the knob is not
    // added and stays white.
    c.object->getComponent<MenuButtonLook>()->add(*toggle.track);
    return c;
}

// A bare picture that is its own button: no lip, caption or MenuButtonLook. The returned label is
// null, and badge cannot be used on it.
MenuKit::Control MenuKit::icon(platform::Scene& scene, platform::GameObject& parent,
                               const char* name, const ElementDef& def, const char* sprite) {
    platform::GameObject& root = UiKit::element(scene, parent, name, def);
    image(root, sprite, {1, 1, 1, 1}).raycastTarget = true;
    auto& button = root.addComponent<platform::Button>();
    button.colors.pressed = {0.75f, 0.75f, 0.75f, 1};
    return {&root, &button, nullptr};
}

// Adds a picture centred `at` units from the button's left edge and moves the caption clear of it.
// The control must come from button, cycle or toggle, whose root carries a MenuButtonLook.
platform::Image& MenuKit::badge(platform::Scene& scene, const Control& control, const char* sprite,
                                float at, float size) {
    platform::GameObject& o = UiKit::element(
        scene, *control.object, "Badge",
        {.anchor = Vec2(0, 0.5f), .position = Vec2(at, S::lip * 0.5f), .size = Vec2(size)});
    platform::Image& img = image(o, sprite, {1, 1, 1, 1});
    control.object->getComponent<MenuButtonLook>()->add(img);
    // The caption centres in what the badges leave of the button.
    if (control.label) {
        // The label is stretched across the button, so its insets are worked back from its size
        // and position, the left one is widened and both are written again. With a textInset of
        // 20, insets of 20 and 20 and a badge of size 40 at 40, left becomes 40 + 20 + 10 = 70,
        // the width delta -90 and the position 25. Taking the maximum keeps the room an earlier
        // badge further right has claimed.
        platform::RectTransform& rect = control.label->rectTransform();
        const float right = -rect.sizeDelta().x * 0.5f - rect.anchoredPosition().x;
        const float left = std::max(-rect.sizeDelta().x * 0.5f + rect.anchoredPosition().x,
                                    at + size * 0.5f + S::textInset * 0.5f);
        rect.setSizeDelta(Vec2(-(left + right), rect.sizeDelta().y));
        rect.setAnchoredPosition(Vec2((left - right) * 0.5f, rect.anchoredPosition().y));
    }
    return img;
}

// A slider used as a gauge: it cannot be dragged, and code sets its value between 0 and 1.
platform::Slider& MenuKit::bar(platform::Scene& scene, platform::GameObject& parent,
                               const char* name, const ElementDef& def) {
    platform::GameObject& o = UiKit::element(scene, parent, name, def);
    image(o, "Pill", {0, 0, 0, 0.45f});
    auto& slider = o.addComponent<platform::Slider>();
    slider.setInteractable(false);
    slider.setRange(0, 1);
    const float edge = 3;
    platform::GameObject& fill =
        UiKit::element(scene, o, "Fill", ElementDef::fill(edge, edge, edge, edge));
    slider.setFillRect(fill.getComponent<platform::RectTransform>());
    image(fill, "Pill", S::gold);
    // Starts empty without calling listeners, as no change has happened yet.
    slider.setValueWithoutNotify(0);
    return slider;
}

// Places row `index`, counted from 0 at the top, in a block of `rows` centred on the parent. The
// last gap is taken off because no row follows it. With 3 rows of 60 and a gap of 10, step is 70
// and top 100, so the row centres lie at 70, 0 and -70.
ElementDef MenuKit::row(int index, int rows, float width, float rowHeight) {
    const float step = rowHeight + S::rowGap;
    const float top = (float(rows) * step - S::rowGap) * 0.5f;
    return {.position = Vec2(0, top - rowHeight * 0.5f - float(index) * step),
            .size = Vec2(width, rowHeight)};
}
