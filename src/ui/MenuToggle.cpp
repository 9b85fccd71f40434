/*
 * Shows a toggle's state by recolouring its track and moving its knob to one end.
 */
#include "ui/MenuToggle.h"

#include "ui/MenuStyle.h"

void MenuToggle::setOn(bool on) {
    on_ = on;
    if (platform::Image* t = track.get())
        t->color = on ? MenuStyle::switchOn : MenuStyle::switchOff;
    if (platform::RectTransform* k = knob.get()) {
        const float side = on ? 1.0f : 0.0f;
        k->setAnchors(platform::Vec2(side, 0.5f), platform::Vec2(side, 0.5f));
        // The knob sits inside the track's rounded end.
        const float inset = k->sizeDelta().y * 0.5f + 4.0f;
        // A knob 40 high gives an inset of 24: x is -24 when on, 24 when off.
        k->setAnchoredPosition(platform::Vec2(on ? -inset : inset, 0));
    }
}
