#pragma once
// The Bullet side of one Collider: its shape and the collision object it takes part in, either a
// static object of its own or the rigid body of the Rigidbody on the same object.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBinding.h"

namespace platform {

struct RigidbodyBinding;

struct ColliderBinding : PhysicsBinding {
    ColliderBinding(PhysicsBackend& maker, Collider& collider)
        : PhysicsBinding(maker), owner(&collider) {}

    Collider* const owner;
    std::unique_ptr<btCollisionShape> shape;
    // Used when no Rigidbody takes this collider as its shape.
    std::unique_ptr<btCollisionObject> staticObject;
    // What stands for this collider in the Bullet world now: the static object or the body.
    btCollisionObject* object = nullptr;
    RigidbodyBinding* body = nullptr;
    // Shape centre from the object's origin, scaled, in the object's axes.
    btVector3 offset{0, 0, 0};
    // World scale the shape was built for; another one rebuilds it.
    btVector3 builtScale{1, 1, 1};
    // Transform version last pushed into Bullet or written back from it.
    std::uint64_t seenVersion = 0;
    // Radius of the largest sphere inside the shape, for continuous collision.
    float innerRadius = 0;
    // Index of the material name, for the per-pair contact materials.
    int materialId = 0;

    bool inWorld() const { return object != nullptr; }
};

// The binding of a collider that a Bullet backend has bound.
inline ColliderBinding& bindingOf(const Collider& c) {
    return static_cast<ColliderBinding&>(*c.binding());
}

}  // namespace platform
