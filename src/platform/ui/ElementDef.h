#pragma once
// Where a new UI element sits in its parent, in canvas units: everything its RectTransform is
// given, with defaults, so that a layout reads as a table of definitions: written with
// designated initializers ({.anchor = …, .position = …, .size = …}), the fields in order. By
// default an element of 100 × 100 centred on its parent's centre.

#include <optional>

#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace platform {

struct ElementDef {
    // The point of the parent the element keeps to, as a fraction of the parent; with
    // anchorMax, the lower-left end of the span it stretches over.
    Vec2 anchor{0.5f};
    // The pivot's offset from the anchors' point (the anchors blended by the pivot).
    Vec2 position{0};
    // The size beyond the anchors' span: the whole size when the anchors meet.
    Vec2 size{100};
    // The element's own point that `position` places, as a fraction of it.
    Vec2 pivot{0.5f};
    // The upper-right end of the span; none: the anchors meet at `anchor`.
    std::optional<Vec2> anchorMax = std::nullopt;

    // The parent's whole rectangle, less insets at its sides.
    static ElementDef fill(float left = 0, float right = 0, float bottom = 0, float top = 0) {
        return {.anchor = Vec2(0),
                .position = Vec2((left - right) * 0.5f, (bottom - top) * 0.5f),
                .size = Vec2(-(left + right), -(bottom + top)),
                .anchorMax = Vec2(1)};
    }
    // `rect`'s bottom-left corner `rect.min()` from the parent's point `anchor`, its size the
    // rectangle's.
    static ElementDef at(Vec2 anchor, Rect rect) {
        return {.anchor = anchor, .position = rect.min(), .size = rect.size(), .pivot = Vec2(0)};
    }
    // From `anchorMin`'s point to `anchorMax`'s, grown by `rect`: its corner `rect.min()` from
    // `anchorMin`'s point, its size the span's plus `rect.size()`.
    static ElementDef spanning(Vec2 anchorMin, Vec2 anchorMax, Rect rect) {
        return {.anchor = anchorMin,
                .position = rect.min(),
                .size = rect.size(),
                .pivot = Vec2(0),
                .anchorMax = anchorMax};
    }
    // A point of the parent, as a fraction of it, with no size: what follows a spot on it.
    static ElementDef point(Vec2 at) { return {.anchor = at, .size = Vec2(0)}; }
};

}  // namespace platform
