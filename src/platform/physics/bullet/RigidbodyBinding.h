#pragma once
// The Bullet side of one Rigidbody: the rigid body, while a collider of its object gives it a
// shape, and what must survive while there is none.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class Collider;

struct RigidbodyBinding : PhysicsBinding {
    using PhysicsBinding::PhysicsBinding;

    std::unique_ptr<btRigidBody> body;
    // The collider whose shape the body uses.
    Collider* collider = nullptr;
    // Velocities set while there is no Bullet body; the body starts with them.
    btVector3 waitingVelocity{0, 0, 0};
    btVector3 waitingAngularVelocity{0, 0, 0};
    // Velocity at the start of the current step: contacts report the speed before the impact.
    btVector3 velocityBeforeStep{0, 0, 0};

    // The body's velocities, or those it will start with (metres and radians per second).
    Vec3 velocity() const;
    Vec3 angularVelocity() const;
    // The velocity along the axes `constraints` leave free.
    void setVelocity(Vec3 v, std::uint32_t constraints);
    void setAngularVelocity(Vec3 w, std::uint32_t constraints);
    // Drops the waiting velocities along the axes `constraints` freeze.
    void freezeWaiting(std::uint32_t constraints);
    // Nothing without a body; `kg` is the Rigidbody's mass.
    void addForce(Vec3 force, ForceMode mode, float kg);
    void addTorque(Vec3 torque, ForceMode mode);
    // The body's centre of mass in the world, if there is a body.
    std::optional<Vec3> position() const;

private:
    // Wakes a sleeping body that now moves, or that a force or torque pushes.
    void wakeIfMoving();
    void wakeIfPushed(ForceMode mode, const btVector3& push);
};

// The binding of a Rigidbody that a Bullet backend has bound.
inline RigidbodyBinding& bindingOf(const Rigidbody& rb) {
    return static_cast<RigidbodyBinding&>(*rb.binding());
}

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
