#pragma once

#include "platform/math/Math.h"

namespace platform {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
