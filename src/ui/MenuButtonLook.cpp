/*
 * Compares the button's state with the one last drawn on every frame and repaints only on a
 * change. shown_ starts true, so a button that is pressable from the start is never repainted.
 */
#include "ui/MenuButtonLook.h"

#include "ui/MenuStyle.h"

void MenuButtonLook::add(platform::Graphic& graphic) {
    parts_.push_back({&graphic, graphic.color.a});
}

void MenuButtonLook::update() {
    const platform::Button* b = button.get();
    const bool pressable = b && b->enabled() && b->interactable();
    if (pressable != shown_) show(pressable);
}

void MenuButtonLook::show(bool pressable) {
    shown_ = pressable;
    // Fades from the alpha recorded by add, not the current one, so repeated changes do not add
    // up.
    for (Part& part : parts_)
        if (platform::Graphic* g = part.graphic.get())
            g->color.a = pressable ? part.alpha : part.alpha * MenuStyle::disabledAlpha;
    // A switched-off button component leaves its face as it was: tint it here.
    platform::Button* b = button.get();
    if (platform::Image* f = face.get(); f && b && !b->enabled())
        f->crossFadeColor(b->colors.disabled, 0.0f, true);
}
