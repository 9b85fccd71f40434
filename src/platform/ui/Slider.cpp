/*
 * Turns pointer positions and values set by code into a bounded value, and shows it by moving
 * anchors. followPointer() makes a fraction of the track from the pointer, which goes through
 * setNormalizedValue() to set(), where rounding, clamping and notifying happen. showValue() goes
 * the other way, from the value to the fill and handle.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

RectTransform* parentRectOf(RectTransform* rt) {
    const Transform* p = rt ? rt->transform().parent() : nullptr;
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::setMinValue(float v) {
    setRange(v, max_);
}
void Slider::setMaxValue(float v) {
    setRange(min_, v);
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    set(value_, true);
    // Needed even if set() found no change, since the same value can sit elsewhere in the new
    // range: 5 is half of 0..10 but a quarter of 0..20.
    showValue();
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
    showValue();
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    showValue();
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * clamp(t, 0.0f, 1.0f));
}

void Slider::set(float v, bool notify) {
    // NaN would pass through the clamp and never equal value_, so it is dropped here.
    if (std::isnan(v)) return;
    if (wholeNumbers_) v = std::round(v);
    // std::clamp needs its low bound first, while min_ may be greater than max_.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == value_) return;
    value_ = v;
    // Comes before the notification, so that listeners find the value stored and the anchors
    // already moved.
    showValue();
    if (notify) onValueChanged.invoke(value_);
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::setFillRect(RectTransform* rect) {
    fill_ = rect;
    showValue();
}

void Slider::setHandleRect(RectTransform* rect) {
    handle_ = rect;
    showValue();
}

void Slider::showValue() {
    const int a = axis();
    // Anchors run left to right and bottom to top, so a reversed slider at 0.25 has its handle at
    // 0.75 and its fill from 0.75 to 1.
    const float t = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fill_.get()) {
        Vec2 lo(0), hi(1);
        if (reversed())
            lo[a] = t;
        else
            hi[a] = t;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.get()) {
        Vec2 lo(0), hi(1);
        lo[a] = hi[a] = t;
        handle->setAnchors(lo, hi);
    }
}

void Slider::onEnable() {
    Selectable::onEnable();
    showValue();
}

void Slider::followPointer(Vec2 p) {
    RectTransform* track = handle_ ? parentRectOf(handle_.get()) : parentRectOf(fill_.get());
    const Rect r = track ? track->screenRect() : screenRect();
    const int a = axis();
    const float length = r.size()[a];
    if (length <= 0) return;
    const float t = clamp((p[a] - grabOffset_ - r.min()[a]) / length, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::pointerDown(Vec2 p) {
    grabOffset_ = 0;
    if (RectTransform* handle = handle_.get()) {
        const Rect h = handle->screenRect();
        if (h.contains(p)) {
            // Grabbed 6 pixels past its centre, the handle stores 6, which followPointer()
            // subtracts on each drag; returning here leaves the value alone until the pointer
            // moves.
            grabOffset_ = p[axis()] - h.center()[axis()];
            return;
        }
    }
    followPointer(p);
}

void Slider::pointerDrag(Vec2 p) {
    followPointer(p);
}

}  // namespace platform
