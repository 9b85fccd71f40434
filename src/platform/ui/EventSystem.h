#pragma once
// Delivers the primary pointer (mouse button 0 or the first finger) to the UI each frame: a
// press goes to the top-most element under it (later siblings and higher canvases on top,
// inactive objects and disabled components ignored), bubbling up the hierarchy to the first
// button or slider; drags and the release go to the control that took the press, and a release
// over that same control clicks it. It also answers Input::isPointerOverUI for the game.
//
// The keyboard has a focus of its own among the buttons the pointer could press now (none
// under a panel that covers it): Tab (or Down)
// moves it to the next one in drawing order, Shift+Tab (or Up) to the one before, Return
// presses it. Nothing holds the focus until one of those keys is pressed, so that the game's
// own use of Return stays as it was for a player who never moves the focus.
//
// Make the EventSystem's object first in a scene: it then updates before the game's components,
// so that they see this frame's clicks and slider values in their own updates.

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/math/Math.h"
#include "platform/runtime/Ref.h"

namespace platform {

class Selectable;
class UiElement;

class EventSystem : public Component {
public:
    // Raycast-target elements under `p` (screen pixels), top-most first.
    std::vector<UiElement*> raycastAll(Vec2 p) const;
    bool isPointerOverUi(Vec2 p) const;
    // The control that a press at `p` would go to, if any.
    Selectable* controlAt(Vec2 p) const;
    // The control holding the current press, if any.
    Selectable* pressed() const { return pressed_.get(); }
    // The button holding the keyboard's focus, if any.
    Selectable* focused() const;

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void installHitTest();
    void endPress(bool release, Vec2 p);
    void keys();
    // The buttons the focus may go to, in drawing order.
    std::vector<Selectable*> focusable() const;
    void focus(Selectable* s);

    Ref<Selectable> pressed_;
    Ref<Selectable> focused_;
    Vec2 lastPointer_{0};
};

}  // namespace platform
