#pragma once
// Delivers the primary pointer (mouse button 0 or the first finger) to the UI each frame: a
// press goes to the top-most element under it (later siblings and higher canvases on top,
// inactive objects and disabled components ignored), bubbling up the hierarchy to the first
// button or slider; drags and the release go to the control that took the press, and a release
// over that same control clicks it. It also answers Input::isPointerOverUI for the game.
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

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void installHitTest();
    void endPress(bool release, Vec2 p);

    Ref<Selectable> pressed_;
    Vec2 lastPointer_{0};
};

}  // namespace platform
