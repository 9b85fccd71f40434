#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// A contact that began, as seen by one of the two objects: `gameObject` is the partner.
struct Collision {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Velocity of the partner relative to the receiver at the moment of contact.
    Vec3 relativeVelocity{0};
    Vec3 point{0};
    // Contact normal pointing from the partner towards the receiver.
    Vec3 normal{0};
};

}  // namespace platform
