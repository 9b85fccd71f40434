/*
 * Reduces a control's flags to one visible state and shows it on the target image. The setters
 * store their flag and call showState(), which picks the state, compares it with shown_ and starts
 * a tint fade or swaps the sprite. onEnable() applies the look at once, and onDisable() takes it
 * off again.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Image.h"

namespace platform {

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    showState(false);
}

Image* Selectable::image() const {
    if (Image* set = image_.get()) return set;
    return getComponent<Image>();
}

void Selectable::setImage(Image* image) {
    image_ = image;
    // Forced, because the state may be unchanged while the new image has not been given its look
    // yet.
    showState(true);
}

void Selectable::setPointerState(bool held, bool inside) {
    held_ = held;
    inside_ = inside;
    showState(false);
}

void Selectable::setFocused(bool on) {
    focused_ = on;
    showState(false);
}

void Selectable::showState(bool instant) {
    // The first match wins: a focused button held under the pointer shows Pressed, and returns to
    // Focused after the release.
    const State state = !isInteractable() ? State::Disabled
                        : isPressed()     ? State::Pressed
                        : isFocused()     ? State::Focused
                                          : State::Normal;
    // Keeps the repeated setPointerState() calls of a drag from restarting the fade.
    if (state == shown_ && !instant) return;
    const bool wasFocused = shown_ == State::Focused;
    shown_ = state;
    Image* target = image();
    if (!target) return;
    const float fade = instant ? 0.0f : colors.fadeDuration;
    if (state == State::Focused) {
        target->crossFadeColor(colors.focused, fade, true);
        if (transition == Transition::SpriteSwap) target->setOverrideSprite({});
        return;
    }
    // With None or SpriteSwap nothing below touches the tint, so the focus colour would stay;
    // ColorTint sets its own colour in the switch.
    if (wasFocused && transition != Transition::ColorTint) target->crossFadeColor(Color{}, fade, true);
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            const Color c = state == State::Disabled  ? colors.disabled
                            : state == State::Pressed ? colors.pressed
                                                      : colors.normal;
            target->crossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true);
            break;
        }
        case Transition::SpriteSwap:
            target->setOverrideSprite(state == State::Disabled  ? spriteState.disabledSprite
                                      : state == State::Pressed ? spriteState.pressedSprite
                                                                : std::string());
            break;
    }
}

void Selectable::onEnable() {
    showState(true);
}

void Selectable::onDisable() {
    // Cleared so that the control is neither pressed nor focused when onEnable() shows it again.
    held_ = inside_ = focused_ = false;
    // The image may stay on screen without its control (another object): leave it plain.
    shown_ = State::Normal;
    if (Image* target = image()) {
        target->crossFadeColor(Color{}, 0.0f, true);
        if (transition == Transition::SpriteSwap) target->setOverrideSprite({});
    }
}

}  // namespace platform
