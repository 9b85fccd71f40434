#pragma once
// The ray, sphere-sweep and overlap queries of the Bullet backend, run on its world. The caller
// checks the arguments and brings moved transforms into the world first.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/bullet/QueryFilter.h"

namespace platform {

class Collider;
class DynamicsWorld;

class WorldQueries {
public:
    explicit WorldQueries(DynamicsWorld& world) : world_(world) {}

    // `direction` has unit length; `maxDistance` is positive (world units).
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                 bool hitTriggers, RaycastHit& hit) const;
    // The first hit, or with `all` the first hit on every collider along the way, nearest
    // first.
    std::vector<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                       float maxDistance, std::uint32_t layerMask,
                                       bool hitTriggers, bool all) const;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                         bool hitTriggers) const;

private:
    std::vector<const btCollisionObject*> overlapping(const btVector3& center, float radius,
                                                      const QueryFilter& filter) const;
    // How far a cast from `origin` need go at most to leave the world's bounds (world units).
    float castLength(const btVector3& origin, float maxDistance, float radius) const;
    static void fill(RaycastHit& hit, const btCollisionObject* object, const btVector3& point,
                     const btVector3& normal, float distance);

    DynamicsWorld& world_;
};

}  // namespace platform
