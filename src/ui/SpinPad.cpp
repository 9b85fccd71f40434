/*
 * Turns a press or drag into an offset from the ball's centre, moves the marker, then tells the
 * listeners.
 */
#include "ui/SpinPad.h"

#include "look/HudArt.h"

using platform::Vec2;

static_assert(HudArt::kSpinRingRadius == CueTip::kMiscueLimit,
              "the spin ball's ring shows the miscue limit");

Vec2 SpinPad::offsetAt(platform::Rect pad, Vec2 p) {
    const float radius = pad.width * 0.5f * HudArt::kSpinBallRadius;
    // A pad without width would divide by zero below.
    if (radius <= 0) return Vec2(0);
    Vec2 offset = (p - pad.center()) / radius;
    const float reach = glm::length(offset);
    // At twice the limit both parts are halved, so the direction stays.
    if (reach > CueTip::kMiscueLimit) offset *= CueTip::kMiscueLimit / reach;
    return offset;
}

void SpinPad::show(Vec2 offset) {
    if (platform::RectTransform* m = marker.get()) place(*m, offset);
}

void SpinPad::place(platform::RectTransform& marker, Vec2 offset) {
    // The ball is drawn in the middle of the parent, nearly to its edges.
    const Vec2 at = Vec2(0.5f) + offset * (0.5f * HudArt::kSpinBallRadius);
    // Anchors are fractions of the parent, so the point holds at any size.
    marker.setAnchors(at, at);
    marker.setAnchoredPosition(Vec2(0));
}

void SpinPad::pointerDown(Vec2 p) {
    follow(p);
}

void SpinPad::pointerDrag(Vec2 p) {
    follow(p);
}

void SpinPad::follow(Vec2 p) {
    const Vec2 offset = offsetAt(screenRect(), p);
    show(offset);
    onOffsetChanged.invoke(offset);
}
