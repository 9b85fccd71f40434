#pragma once
// Base of the UI controls the pointer works (buttons, sliders): the interactable switch and how
// the control shows its state (normal, pressed, disabled) on its target image, by tinting it or
// by swapping its sprite. The EventSystem delivers the pointer and the keyboard's focus to it; a
// focused control is tinted in `colors.focused` whatever its transition, so that a player on the
// keyboard sees which control Return would press.

#include <string>

#include "platform/math/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiElement.h"

namespace platform {

class Image;

class Selectable : public UiElement {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    struct ColorBlock {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        // A cool blue that shows on the menus' ivory and gold faces alike.
        Color focused{0.62f, 0.8f, 1.0f, 1.0f};
        // Seconds of real time a tint change takes, so a pause does not freeze the controls.
        float fadeDuration = 0.1f;
    };
    // Sprites shown instead of the image's own; empty keeps the image's sprite in that state.
    struct SpriteState {
        std::string pressedSprite;
        std::string disabledSprite;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, active and enabled: it reacts to the pointer now.
    bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
    // Held down by the pointer, which is still over it.
    bool isPressed() const { return held_ && inside_ && isInteractable(); }
    // Holds the keyboard's focus.
    bool isFocused() const { return focused_ && isInteractable(); }

    // The image that shows its state: the one set, else the Image on its own object.
    Image* image() const;
    void setImage(Image* image);

protected:
    // Pointer hooks, called only while interactable; `p` is in screen pixels.
    virtual void pointerDown(Vec2 /*p*/) {}
    virtual void pointerDrag(Vec2 /*p*/) {}
    virtual void pointerUp(Vec2 /*p*/) {}
    // A press and a release both over it.
    virtual void pointerClick() {}

    void onEnable() override;
    void onDisable() override;

private:
    friend class EventSystem;
    enum class State { Normal, Pressed, Disabled, Focused };

    void setPointerState(bool held, bool inside);
    void setFocused(bool on);
    void showState(bool instant);

    Ref<Image> image_;
    bool interactable_ = true;
    bool held_ = false;
    bool inside_ = false;
    bool focused_ = false;
    State shown_ = State::Normal;
};

}  // namespace platform
