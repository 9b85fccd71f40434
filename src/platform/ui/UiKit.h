#pragma once
// Makes UI elements and labels from their definitions (ElementDef, LabelDef): every screen
// places what it shows through it, so that a layout is data and the RectTransform calls are
// written once.

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/ElementDef.h"
#include "platform/ui/Label.h"
#include "platform/ui/LabelDef.h"

namespace platform {

class UiKit {
public:
    UiKit() = delete;

    // A new child of `parent` with its rectangle placed by `def`.
    static GameObject& element(Scene& scene, GameObject& parent, const char* name,
                               const ElementDef& def = {});
    // A label on `o`, which has its rectangle.
    static Label& label(GameObject& o, LabelDef def);
    // Both: a new element that shows a text.
    static Label& text(Scene& scene, GameObject& parent, const char* name, const ElementDef& def,
                       LabelDef label);
};

}  // namespace platform
