#pragma once

#include "platform/math/Math.h"
#include "platform/runtime/Ref.h"

namespace platform {

class Collider;

// A contact or trigger pair that began in the last physics step, as the backend found it.
struct BegunPair {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    Vec3 point{0, 0, 0};
    // Points from b towards a.
    Vec3 normalOnB{0, 1, 0};
    // Velocities before the step (metres per second), so that a report carries the speed of the
    // impact.
    Vec3 velocityA{0, 0, 0};
    Vec3 velocityB{0, 0, 0};
};

}  // namespace platform
