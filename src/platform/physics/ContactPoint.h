#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;

// One touching point of a contact as the solver is about to use it in a physics step, seen from
// the collider whose contact modifier is called. The modifier may move the point, turn the
// normal and change the separation; the solver then pushes and rubs the bodies there for this
// step only, and the next step starts again from the detected contact.
struct ContactPoint {
    // On this collider's surface, in world space.
    Vec3 point{0};
    // Unit length, from this collider towards the other.
    Vec3 normal{0, 1, 0};
    // Gap along the normal between the two surfaces; negative while they overlap.
    float separation = 0;
    Collider* other = nullptr;
};

}  // namespace platform
