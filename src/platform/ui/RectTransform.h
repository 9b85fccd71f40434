#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle by anchors (fractions of
// the parent), a pivot (fraction of itself), a size delta and an anchored position, in canvas
// units. It drives the object's Transform: the local position becomes the pivot's place in the
// parent, so under a root canvas the world position of a UI object is its pivot in screen pixels.
//
// Game code may move a UI object through its Transform as well (e.g. a card sliding to a world
// x in pixels): the move is taken over as a new anchored position at the next layout. A local
// position set before the RectTransform exists is not kept: place new elements through it.

#include <optional>

#include "platform/runtime/Component.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // The pivot's offset from the anchors' reference point (the anchors blended by the pivot).
    Vec2 anchoredPosition();
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 p);
    void setSizeDelta(Vec2 d);
    void setAnchoredPosition(Vec2 p);

    // Size in canvas units: the anchors' span of the parent plus the size delta.
    Vec2 size() const;
    // Sets the size delta that gives this size with the current anchors.
    void setSize(Vec2 size);
    // The rectangle in its own units, relative to its pivot.
    Rect rect() const;

    // Bounds in screen pixels, origin bottom-left (rotation is not applied to the rectangle).
    Rect screenRect();
    // The pivot in screen pixels.
    Vec2 screenPosition();
    void setScreenPosition(Vec2 pixels);

    // Lays this rect and its ancestors out now: takes over moves made on their Transforms, then
    // writes the local positions that the anchors give.
    void sync();

private:
    friend class Canvas;

    RectTransform* parentRect() const;
    Canvas* rootCanvasHere() const;
    // Anchor reference point in the parent's units, relative to the parent's pivot.
    Vec2 anchorReference() const;
    void syncSelf();

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
    Vec2 anchoredPosition_{0.0f};
    // The local position this rect last wrote or took over; a different one was set by others.
    std::optional<Vec3> written_;
};

}  // namespace platform
