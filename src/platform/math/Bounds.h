#pragma once
// An axis-aligned box in world space, as renderers report their extent: a centre and the half
// size on each axis.

#include <algorithm>

#include "platform/math/Math.h"

namespace platform {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};

    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The smallest box holding both.
    Bounds encapsulate(const Bounds& o) const {
        return fromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace platform
