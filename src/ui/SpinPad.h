#pragma once
// The large cue ball of the spin control: a press or a drag on it puts the tip's point there,
// kept within the miscue limit, and the point's marker follows. The ball's picture fills the
// pad's rectangle but for its shadow.

#include "cue/CueTip.h"
#include "platform/platform.h"

class SpinPad : public platform::Selectable {
public:
    // The marker of the chosen point, a child of the pad; set by the scene.
    platform::Ref<platform::RectTransform> marker;
    // Called with the new offset (fractions of the radius) whenever the pointer moves it.
    platform::UiEvent<platform::Vec2> onOffsetChanged;

    // The offset the screen point `p` stands for on a ball drawn in `pad` (screen pixels),
    // brought within the miscue limit along its own direction.
    static platform::Vec2 offsetAt(platform::Rect pad, platform::Vec2 p);
    // Puts the marker at `offset` without telling anyone.
    void show(platform::Vec2 offset);
    // Puts a marker centred on the point `offset` of the ball that fills its parent.
    static void place(platform::RectTransform& marker, platform::Vec2 offset);

protected:
    void pointerDown(platform::Vec2 p) override;
    void pointerDrag(platform::Vec2 p) override;

private:
    void follow(platform::Vec2 p);
};
