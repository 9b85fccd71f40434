#pragma once
// Base of the UI components (panels, images, labels, buttons, sliders): an element with a
// rectangle on a canvas that the pointer hit test may find.

#include "platform/runtime/Component.h"
#include "platform/math/Rect.h"

namespace platform {

class Canvas;
class RectTransform;

class UiElement : public Component {
public:
    // Whether the hit test under the pointer finds this element (and so blocks what is below).
    bool raycastTarget = true;

    // The rectangle of its object, made on first use when the object has none.
    RectTransform& rectTransform() const;
    Rect screenRect() const;
    // The root canvas it belongs to, if any; elements outside a canvas are neither drawn nor hit.
    Canvas* canvas() const;
};

}  // namespace platform
