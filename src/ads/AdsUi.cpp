/*
 * Makes child objects placed by anchors and a rectangle, and puts labels on existing objects,
 * returning each new part for further setup.
 */
#include "ads/AdsUi.h"

platform::GameObject& AdsUi::element(platform::Scene& scene, platform::GameObject& parent,
                                     const char* name, platform::Vec2 anchorMin,
                                     platform::Vec2 anchorMax, platform::Rect rect) {
    platform::GameObject& o = scene.createObject(name, &parent);
    auto& r = o.addComponent<platform::RectTransform>();
    r.setAnchors(anchorMin, anchorMax);
    // With the pivot at the bottom-left corner, rect.min() serves as the position unchanged; a
    // centred pivot would need half the size added.
    r.setPivot(platform::Vec2(0));
    r.setSizeDelta(rect.size());
    r.setAnchoredPosition(rect.min());
    return o;
}

platform::Label& AdsUi::label(platform::GameObject& o, int size, platform::TextAlignment alignment,
                              platform::Color colour) {
    auto& l = o.addComponent<platform::Label>();
    l.fontSize = size;
    l.alignment = alignment;
    l.color = colour;
    return l;
}
