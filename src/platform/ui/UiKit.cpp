/*
 * Turns layout data into scene objects: a new child gets a RectTransform filled from its
 * ElementDef, a Label is added from its LabelDef, and text() chains the two.
 */
#include "platform/ui/UiKit.h"

#include <utility>

#include "platform/ui/RectTransform.h"

namespace platform {

GameObject& UiKit::element(Scene& scene, GameObject& parent, const char* name,
                           const ElementDef& def) {
    GameObject& o = scene.createObject(name, &parent);
    auto& rect = o.addComponent<RectTransform>();
    // Without an anchorMax both arguments are the same anchor, so the element is pinned to one
    // point.
    rect.setAnchors(def.anchor, def.anchorMax.value_or(def.anchor));
    rect.setPivot(def.pivot);
    rect.setSizeDelta(def.size);
    rect.setAnchoredPosition(def.position);
    return o;
}

Label& UiKit::label(GameObject& o, LabelDef def) {
    auto& label = o.addComponent<Label>();
    label.text = std::move(def.text);
    label.fontSize = def.fontSize;
    label.alignment = def.alignment;
    label.color = def.color;
    label.bold = def.bold;
    return label;
}

Label& UiKit::text(Scene& scene, GameObject& parent, const char* name, const ElementDef& def,
                   LabelDef label) {
    return UiKit::label(element(scene, parent, name, def), std::move(label));
}

}  // namespace platform
