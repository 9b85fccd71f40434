#pragma once
// The Bullet side of one Rigidbody: the rigid body, while a collider of its object gives it a
// shape, and what must survive while there is none.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/physics/Rigidbody.h"

namespace platform {

class Collider;
class Rigidbody;
struct PhysicsWorldImpl;

struct RigidbodyBinding {
    Rigidbody* owner = nullptr;
    // Set while the Rigidbody is registered with a world (enabled on an active object).
    PhysicsWorldImpl* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    // The collider whose shape the body uses.
    Collider* collider = nullptr;
    // Velocities set while there is no Bullet body; the body starts with them.
    btVector3 linearVelocity{0, 0, 0};
    btVector3 angularVelocity{0, 0, 0};
    // Velocity at the start of the current step: contacts report the speed before the impact.
    btVector3 velocityBeforeStep{0, 0, 0};
};

// Bullet's per-axis motion factors for a set of freeze flags (1 moves, 0 frozen).
inline btVector3 linearFactorOf(std::uint32_t flags) {
    using namespace RigidbodyConstraints;
    return {flags & FreezePositionX ? 0.0f : 1.0f, flags & FreezePositionY ? 0.0f : 1.0f,
            flags & FreezePositionZ ? 0.0f : 1.0f};
}

inline btVector3 angularFactorOf(std::uint32_t flags) {
    using namespace RigidbodyConstraints;
    return {flags & FreezeRotationX ? 0.0f : 1.0f, flags & FreezeRotationY ? 0.0f : 1.0f,
            flags & FreezeRotationZ ? 0.0f : 1.0f};
}

}  // namespace platform
