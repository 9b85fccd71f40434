/*
 * Builds the menu screens' parts in code, from a canvas with its backdrop down to cards, buttons,
 * switches and bars. Everything rests on two placements: stretch, which fills a parent less some
 * insets, and element, which puts a fixed size at an anchor point. Text buttons all come from
 * pressable, which attaches a MenuButtonLook; cycle, toggle and badge then add their marks to that
 * look, so that these fade together with the caption. Colours and sizes come from MenuStyle.
 */
#include "ui/MenuKit.h"

#include <algorithm>

#include "common/ReferenceScreen.h"
#include "look/MenuArt.h"
#include "ui/MenuButtonLook.h"
#include "ui/MenuCanvasFit.h"
#include "ui/MenuStyle.h"
#include "ui/MenuToggle.h"

using platform::Vec2;

namespace {

using S = MenuStyle;

// Stretches a rect over its parent, less the insets at each side.
platform::RectTransform& stretch(platform::GameObject& o, float left, float right, float bottom,
                                 float top) {
    // With the anchors at the parent's corners, the size delta is what the rect differs from the
    // parent by. Insets of 10 left and 30 right make it 40 narrower and move its centre 10 to the
    // left. A negative inset reaches past the parent's edge.
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors(Vec2(0), Vec2(1));
    rect.setSizeDelta(Vec2(-(left + right), -(bottom + top)));
    rect.setAnchoredPosition(Vec2((left - right) * 0.5f, (bottom - top) * 0.5f));
    return rect;
}

platform::Label& caption(platform::GameObject& o, std::string text, float fontSize,
                         platform::Color colour, platform::TextAlignment alignment) {
    auto& label = o.addComponent<platform::Label>();
    label.text = std::move(text);
    label.fontSize = int(fontSize);
    label.color = colour;
    label.alignment = alignment;
    return label;
}

}  // namespace

platform::Image& MenuKit::image(platform::GameObject& o, const char* sprite,
                                platform::Color colour) {
    auto& img = o.addComponent<platform::Image>();
    if (sprite) img.sprite = sprite;
    img.color = colour;
    // Pictures let the pointer through by default; a part that should be pressed turns this on
    // again.
    img.raycastTarget = false;
    return img;
}

platform::GameObject& MenuKit::screen(platform::Scene& scene) {
    scene.createObject("EventSystem").addComponent<platform::EventSystem>();
    platform::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& scaler = canvas.addComponent<platform::CanvasScaler>();
    scaler.referenceResolution = Vec2(ReferenceScreen::Width, ReferenceScreen::Height);
    // Sits on the same object as the scaler, which it looks up there and adjusts to the window's
    // shape.
    canvas.addComponent<MenuCanvasFit>();
    // Created before any panel, so that it lies behind whatever the screen adds to the canvas.
    image(layer(scene, canvas, "Backdrop"), MenuArt::kBackdrop, {1, 1, 1, 1});
    return canvas;
}

platform::GameObject& MenuKit::layer(platform::Scene& scene, platform::GameObject& parent,
                                     const char* name) {
    platform::GameObject& o = scene.createObject(name, &parent);
    stretch(o, 0, 0, 0, 0);
    return o;
}

platform::GameObject& MenuKit::element(platform::Scene& scene, platform::GameObject& parent,
                                       const char* name, const Box& box) {
    platform::GameObject& o = scene.createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    // Both anchors at one point keep the size fixed whatever the parent's size, and the central
    // pivot makes the offset that of the element's centre.
    rect.setAnchors(box.anchor, box.anchor);
    rect.setPivot(Vec2(0.5f));
    rect.setSizeDelta(box.size);
    rect.setAnchoredPosition(box.offset);
    return o;
}

platform::GameObject& MenuKit::card(platform::Scene& scene, platform::GameObject& parent,
                                    const char* name, const Box& box) {
    // What comes back is the felt inside the frame, not the object called `name`. Content belongs
    // in the felt, but hiding the felt alone would leave the shadow and the wood on the screen.
    return frame(scene, element(scene, parent, name, box));
}

platform::GameObject& MenuKit::frame(platform::Scene& scene, platform::GameObject& root) {
    platform::GameObject& shadow = scene.createObject("Shadow", &root);
    // The opposite bottom and top insets keep the height and lower the shadow by the drop, while
    // each side sticks out by half of it. A drop of 8 gives a shadow 8 lower and 4 wider on either
    // side.
    stretch(shadow, -S::drop * 0.5f, -S::drop * 0.5f, -S::drop, S::drop);
    image(shadow, MenuArt::kCardShape, S::shadow);
    platform::GameObject& frame = scene.createObject("Frame", &root);
    stretch(frame, 0, 0, 0, 0);
    auto& wood = frame.addComponent<platform::Panel>();
    wood.sprite = MenuArt::kCardShape;
    wood.color = S::woodDark;
    // A lighter band inside the dark edge reads as a rounded rail.
    platform::GameObject& rail = scene.createObject("Rail", &frame);
    const float edge = 3;
    stretch(rail, edge, edge, edge, edge);
    image(rail, MenuArt::kCardShape, S::wood);
    // A thin gold inlay round the felt.
    platform::GameObject& inlay = scene.createObject("Inlay", &frame);
    const float inlayWidth = 3;
    stretch(inlay, S::frame - inlayWidth, S::frame - inlayWidth, S::frame - inlayWidth,
            S::frame - inlayWidth);
    // A copy, so that the lower alpha stays out of the shared style colour.
    platform::Color gold = S::gold;
    gold.a = 0.7f;
    image(inlay, MenuArt::kFeltShape, gold);
    platform::GameObject& felt = scene.createObject("Felt", &frame);
    stretch(felt, S::frame, S::frame, S::frame, S::frame);
    image(felt, MenuArt::kFeltShape, S::cardFelt);
    return felt;
}

platform::Label& MenuKit::title(platform::Scene& scene, platform::GameObject& parent,
                                const char* name, const Box& box, std::string text) {
    platform::Label& label = caption(element(scene, parent, name, box), std::move(text),
                                     S::titleFont, S::cream, platform::TextAlignment::MiddleCenter);
    label.bold = true;
    return label;
}

// Builds the body shared by button, cycle and toggle. rightMark is the width kept free of text at
// the right end, 0 for a plain button.
MenuKit::Control MenuKit::pressable(platform::Scene& scene, platform::GameObject& parent,
                                    const char* name, const Box& box, std::string text,
                                    Emphasis emphasis, float rightMark) {
    const bool main = emphasis == Emphasis::Main;
    platform::GameObject& root = element(scene, parent, name, box);
    // The lip under the face takes the pointer for the whole button.
    image(root, MenuArt::kButtonShape, main ? S::goldLip : S::ivoryLip).raycastTarget = true;
    auto& button = root.addComponent<platform::Button>();
    platform::GameObject& faceObject = scene.createObject("Face", &root);
    // Raised at the bottom only, so that the lip of the root's image shows below the face.
    stretch(faceObject, 0, 0, S::lip, 0);
    platform::Image& face = image(faceObject, MenuArt::kButtonShape, main ? S::goldFace : S::ivory);
    // The button tints the face, not the root's own image, so the lip keeps its colour during a
    // press.
    button.setImage(&face);
    button.colors.pressed = {0.8f, 0.8f, 0.8f, 1};

    platform::GameObject& labelObject = scene.createObject("Label", &root);
    // Has the face's bottom inset too, so that the text centres on the face and not on the whole
    // button.
    stretch(labelObject, S::textInset, S::textInset + rightMark, S::lip, 0);
    platform::Label& label =
        caption(labelObject, std::move(text), main ? S::mainButtonFont : S::buttonFont,
                main ? S::goldInk : S::ivoryInk, platform::TextAlignment::MiddleCenter);
    label.bold = true;

    auto& look = root.addComponent<MenuButtonLook>();
    look.button = &button;
    look.face = &face;
    // The look records the alpha at this moment, so the label must have its final colour by now.
    look.add(label);
    return {&root, &button, &label};
}

MenuKit::Control MenuKit::button(platform::Scene& scene, platform::GameObject& parent,
                                 const char* name, const Box& box, std::string caption,
                                 Emphasis emphasis) {
    return pressable(scene, parent, name, box, std::move(caption), emphasis, 0);
}

MenuKit::Control MenuKit::cycle(platform::Scene& scene, platform::GameObject& parent,
                                const char* name, const Box& box, std::string caption) {
    Control c =
        pressable(scene, parent, name, box, std::move(caption), Emphasis::Choice, S::sideMark);
    platform::GameObject& mark =
        element(scene, *c.object, "Chevron",
                {Vec2(1, 0.5f), Vec2(-S::sideMark * 0.5f, S::lip * 0.5f), Vec2(26, 36)});
    platform::Color ink = S::ivoryInk;
    // Set before the mark goes to the look, which takes this 0.75 as its full strength and fades
    // from there.
    ink.a = 0.75f;
    c.object->getComponent<MenuButtonLook>()->add(image(mark, MenuArt::kChevron, ink));
    return c;
}

MenuKit::Control MenuKit::toggle(platform::Scene& scene, platform::GameObject& parent,
                                 const char* name, const Box& box, std::string caption) {
    Control c =
        pressable(scene, parent, name, box, std::move(caption), Emphasis::Choice, S::sideMark);
    platform::GameObject& track =
        element(scene, *c.object, "Switch",
                {Vec2(1, 0.5f), Vec2(-S::sideMark * 0.5f - 4, S::lip * 0.5f), Vec2(72, 38)});
    platform::GameObject& knob = element(scene, track, "Knob", {Vec2(0, 0.5f), Vec2(0), Vec2(30)});
    image(knob, "Pill", {1, 1, 1, 1});
    auto& toggle = c.object->addComponent<MenuToggle>();
    toggle.track = &image(track, "Pill", S::switchOff);
    toggle.knob = knob.getComponent<platform::RectTransform>();
    // Called once the track and the knob are in place. Off is only the starting state; the
    // screen's controller sets the real one.
    toggle.setOn(false);
    // Only the track is given to the look, so a disabled button's fade does not reach the knob
    // through it.
    c.object->getComponent<MenuButtonLook>()->add(*toggle.track);
    return c;
}

MenuKit::Control MenuKit::icon(platform::Scene& scene, platform::GameObject& parent,
                               const char* name, const Box& box, const char* sprite) {
    platform::GameObject& root = element(scene, parent, name, box);
    image(root, sprite, {1, 1, 1, 1}).raycastTarget = true;
    auto& button = root.addComponent<platform::Button>();
    button.colors.pressed = {0.75f, 0.75f, 0.75f, 1};
    // An icon has no caption and no MenuButtonLook, so its label is null and it does not fade when
    // disabled.
    return {&root, &button, nullptr};
}

// Needs a control from button, cycle or toggle, as it uses the MenuButtonLook without a check.
// `at` is the distance of the badge's centre from the button's left edge.
platform::Image& MenuKit::badge(platform::Scene& scene, const Control& control, const char* sprite,
                                float at, float size) {
    platform::GameObject& o = element(scene, *control.object, "Badge",
                                      {Vec2(0, 0.5f), Vec2(at, S::lip * 0.5f), Vec2(size)});
    platform::Image& img = image(o, sprite, {1, 1, 1, 1});
    control.object->getComponent<MenuButtonLook>()->add(img);
    // The caption centres in what the badges leave of the button.
    if (control.label) {
        platform::RectTransform& rect = control.label->rectTransform();
        // Recovers the insets that stretch turned into a size and a position. Taking the larger
        // left inset means that a second badge further in moves the caption on, while one further
        // out does not pull it back. With insets of 20, a text inset of 20 and a badge of size 40
        // at 40, left becomes 70, so the size delta is -90 and the position 25.
        const float right = -rect.sizeDelta().x * 0.5f - rect.anchoredPosition().x;
        const float left = std::max(-rect.sizeDelta().x * 0.5f + rect.anchoredPosition().x,
                                    at + size * 0.5f + S::textInset * 0.5f);
        rect.setSizeDelta(Vec2(-(left + right), rect.sizeDelta().y));
        rect.setAnchoredPosition(Vec2((left - right) * 0.5f, rect.anchoredPosition().y));
    }
    return img;
}

platform::Slider& MenuKit::bar(platform::Scene& scene, platform::GameObject& parent,
                               const char* name, const Box& box) {
    platform::GameObject& o = element(scene, parent, name, box);
    image(o, "Pill", {0, 0, 0, 0.45f});
    auto& slider = o.addComponent<platform::Slider>();
    // The bar only displays a value; the player cannot drag it.
    slider.setInteractable(false);
    slider.setRange(0, 1);
    platform::GameObject& fill = scene.createObject("Fill", &o);
    const float edge = 3;
    // The 3 units left free on each side show the dark track as a rim round the gold.
    slider.setFillRect(&stretch(fill, edge, edge, edge, edge));
    image(fill, "Pill", S::gold);
    slider.setValueWithoutNotify(0);
    return slider;
}

// Centres a column of rows on its parent, with index 0 at the top. For 3 rows of height 80 with a
// gap of 20, step is 100 and top is 140, so the row centres lie at 100, 0 and -100. The last row
// has no gap after it, hence the one taken off.
MenuKit::Box MenuKit::row(int index, int rows, float width, float rowHeight) {
    const float step = rowHeight + S::rowGap;
    const float top = (float(rows) * step - S::rowGap) * 0.5f;
    return {Vec2(0.5f), Vec2(0, top - rowHeight * 0.5f - float(index) * step),
            Vec2(width, rowHeight)};
}
