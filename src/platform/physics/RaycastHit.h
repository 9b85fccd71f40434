#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// What a ray or sphere cast touched.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Contact point on the collider's surface and its outward normal.
    Vec3 point{0};
    Vec3 normal{0};
    // Distance travelled along the cast direction (for a sphere cast, by its centre).
    float distance = 0;
};

}  // namespace platform
