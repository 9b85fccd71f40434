/*
 * Converts between anchored layout and the object's Transform. Setters call syncSelf() before
 * changing a field, to take over a move made on the Transform, and again after it, to write the
 * new local position. The screen-space methods start with sync(), which lays out ancestors before
 * this rect because its world position depends on theirs.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace platform {

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvasHere() const {
    Canvas* c = getComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Vec2 RectTransform::size() const {
    if (const Canvas* c = rootCanvasHere()) return c->size();
    const RectTransform* p = parentRect();
    // A parent 800 wide, anchors 0 to 1 and a size delta of -20 give 780; with equal anchors the
    // size delta alone is the size.
    return p ? (anchorMax_ - anchorMin_) * p->size() + sizeDelta_ : sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    const Vec2 pv = rootCanvasHere() ? Vec2(0.5f) : pivot_;
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return Vec2(0);
    const Rect pr = p->rect();
    // In a 100-wide parent with pivot 0.5, anchors 0.2 and 0.6 blended by pivot 0.5 give 0.4, so
    // the reference is -50 + 40 = -10.
    return pr.min() + pr.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::syncSelf() {
    if (Canvas* c = rootCanvasHere()) {
        c->drive();
        return;
    }
    const Vec3 current = transform().localPosition();
    const Vec2 ref = anchorReference();
    // Before the first write there is nothing to compare with, so the stored anchored position
    // wins over the Transform's.
    if (written_ && current != *written_) anchoredPosition_ = Vec2(current) - ref;
    const Vec3 wanted(ref + anchoredPosition_, current.z);
    if (wanted != current) transform().setLocalPosition(wanted);
    written_ = wanted;
}

void RectTransform::sync() {
    if (RectTransform* p = parentRect()) p->sync();
    syncSelf();
}

Vec2 RectTransform::anchoredPosition() {
    syncSelf();
    return anchoredPosition_;
}

void RectTransform::setAnchorMin(Vec2 a) {
    setAnchors(a, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 a) {
    setAnchors(anchorMin_, a);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    syncSelf();
    anchorMin_ = min;
    anchorMax_ = max;
    syncSelf();
}

void RectTransform::setPivot(Vec2 p) {
    syncSelf();
    pivot_ = p;
    syncSelf();
}

void RectTransform::setSizeDelta(Vec2 d) {
    syncSelf();
    sizeDelta_ = d;
    syncSelf();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    syncSelf();
    anchoredPosition_ = p;
    syncSelf();
}

void RectTransform::setSize(Vec2 s) {
    const RectTransform* p = parentRect();
    setSizeDelta(p ? s - (anchorMax_ - anchorMin_) * p->size() : s);
}

Rect RectTransform::screenRect() {
    sync();
    const Mat4 m = transform().localToWorld();
    const Rect r = rect();
    Vec2 lo(0), hi(0);
    const Vec2 corners[] = {r.min(), r.max(), {r.x, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p(m * Vec4(corners[i], 0, 1));
        // The first corner seeds both bounds; starting from zero would stretch the box to the
        // screen origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

Vec2 RectTransform::screenPosition() {
    sync();
    return Vec2(transform().position());
}

void RectTransform::setScreenPosition(Vec2 pixels) {
    sync();
    // The sync() above has set written_, so syncSelf() sees this as an outside move and keeps it
    // as the new anchored position.
    transform().setPosition(Vec3(pixels, transform().position().z));
    syncSelf();
}

}  // namespace platform
