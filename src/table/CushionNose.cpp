#include "table/CushionNose.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {

// A detected normal steeper than this is no face contact (a ball on top of the rail, which the
// cushion's height rules out): it is solved as found.
constexpr float kSteepest = 0.3f;

}  // namespace

void CushionNose::onEnable() {
    if (auto* box = getComponent<platform::BoxCollider>())
        box->setContactModifier([this](platform::ContactPoint& c) { moveToNose(c); });
}

void CushionNose::onDisable() {
    if (auto* box = getComponent<platform::BoxCollider>()) box->setContactModifier({});
}

void CushionNose::moveToNose(platform::ContactPoint& c) const {
    if (std::abs(c.normal.y) > kSteepest || ballRadius <= 0) return;
    const Vec3 inward = platform::normalizeOrZero(Vec3(c.normal.x, 0, c.normal.z));
    if (inward == Vec3(0)) return;
    const Vec3 centre = c.point + c.normal * (c.separation + ballRadius);
    // The nose meets a resting ball at the angle whose sine is its height over the radius.
    const float sine = std::clamp(noseAboveCentre / ballRadius, 0.0f, 0.9f);
    const float cosine = std::sqrt(1 - sine * sine);
    const Vec3 normal = inward * cosine - Vec3(0, sine, 0);
    // The rubber is taken as a plane through the nose square to that line, placed so that a
    // resting ball touching the face touches it: a ball pressed into the cloth is further from
    // it, one off the cloth nearer.
    const float gap = c.separation * cosine - (centre.y - restY) * sine;
    c.normal = normal;
    c.separation = gap;
    c.point = centre - normal * (ballRadius + gap);
}
