/*
 * Answers ray, sphere-sweep and overlap queries against the Bullet world and turns Bullet's
 * results into the platform's hits and colliders. Both casts take the same path: castLength
 * shortens the distance to what the world's bounds call for, overlapping gathers the objects the
 * cast starts inside for the filter's excluded list, Bullet runs the cast, and fill converts what
 * it hit. Bullet reports a hit as a fraction of the shortened cast, so that same length has to
 * turn it back into a distance.
 */
#include "platform/physics/bullet/WorldQueries.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderBinding.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/OverlapCallback.h"
#include "platform/physics/bullet/RayCallback.h"
#include "platform/physics/bullet/SweepCallback.h"
#include "platform/runtime/GameObject.h"

namespace platform {

namespace {

// A ray starting this close to a collider (world units) starts inside it; the smallest
// sphere a query probes with.
constexpr float kRayStartProbe = 1e-4f;

// Every collider counts for what a query starts inside.
const QueryFilter kEverything{0xFFFFFFFFu, true, {}};

}  // namespace

std::vector<const btCollisionObject*> WorldQueries::overlapping(const btVector3& center,
                                                                float radius,
                                                                const QueryFilter& filter) const {
    // The probe keeps only a pointer to the shape, so the shape must live as long as the probe.
    // Neither is added to the world; they exist for this one test.
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    OverlapCallback callback(probe, filter);
    world_.contactTest(&probe, callback);
    // A member of a local object is not moved out implicitly on return; without the move the
    // vector would be copied.
    return std::move(callback.found);
}

// Bullet's casts lose precision over long distances; nothing lies beyond the world's bounds,
// so a cast need not go further than out of them.
float WorldQueries::castLength(const btVector3& origin, float maxDistance, float radius) const {
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    // The bounds start inside out, so the first box found replaces both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    for (int i = 0; i < objects.size(); ++i) {
        const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        // An object without a broadphase proxy has no box to read.
        if (!proxy) continue;
        lo.setMin(proxy->m_aabbMin);
        hi.setMax(proxy->m_aabbMax);
        any = true;
    }
    // With no box at all the corners are still inside out and would give a huge reach; 0 tells the
    // casts that there is nothing to hit.
    if (!any) return 0;
    // The reach runs to the farthest corner of the bounds, so it suffices for any direction, also
    // from an origin outside them. From the origin with bounds of -2 to 10 in x and -1 to 1 in y
    // and z it is (10, 1, 1), about 10.1 long; with radius 0.5 and the spare unit, a maxDistance
    // of 1000 becomes about 11.6, while one of 5 stays 5.
    btVector3 reach;
    for (int i = 0; i < 3; ++i)
        reach[i] = std::max(std::abs(origin[i] - lo[i]), std::abs(hi[i] - origin[i]));
    return std::min(maxDistance, reach.length() + radius + 1.0f);
}

void WorldQueries::fill(RaycastHit& hit, const btCollisionObject* object, const btVector3& point,
                        const btVector3& normal, float distance) {
    // The cast is unchecked: every object a query reports must carry a ColliderBinding as its user
    // pointer.
    Collider* c = static_cast<const ColliderBinding*>(object->getUserPointer())->owner;
    hit.collider = c;
    hit.gameObject = &c->gameObject();
    hit.rigidbody = c->attachedRigidbody();
    hit.point = toVec3(point);
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    hit.normal = toVec3(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
}

bool WorldQueries::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers, RaycastHit& hit) const {
    const btVector3 from = toBt(origin);
    const btVector3 dir = toBt(direction);
    const float length = castLength(from, maxDistance, 0);
    if (length <= 0) return false;
    QueryFilter filter{layerMask, hitTriggers, {}};
    filter.excluded = overlapping(from, kRayStartProbe, kEverything);
    const btVector3 to = from + dir * length;
    RayCallback callback(from, to, filter);
    world_.rayTest(from, to, callback);
    // On a miss `hit` keeps whatever the caller had in it.
    if (!callback.hasHit()) return false;
    fill(hit, callback.m_collisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
         callback.m_closestHitFraction * length);
    return true;
}

std::vector<RaycastHit> WorldQueries::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 bool hitTriggers, bool all) const {
    std::vector<RaycastHit> out;
    const btVector3 from = toBt(origin);
    const btVector3 dir = toBt(direction);
    const float length = castLength(from, maxDistance, radius);
    if (length <= 0) return out;
    QueryFilter filter{layerMask, hitTriggers, {}};
    filter.excluded = overlapping(from, radius, kEverything);
    btSphereShape shape(std::max(radius, kRayStartProbe));
    // The callback holds a pointer to the filter, so the filter must be complete before the sweep
    // and outlive it.
    SweepCallback callback(filter, all);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), from + dir * length);
    world_.convexSweepTest(&shape, start, end, callback);
    // With `all`, hits are stored in the order Bullet came upon the colliders, not by distance.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    for (const SweepCallback::Hit& h : callback.hits) {
        RaycastHit hit;
        // This distance is how far the sphere's centre travels until it touches, not how far the
        // contact point lies from the origin: fraction 0.3 of a length of 10 gives 3.
        fill(hit, h.object, h.point, h.normal, h.fraction * length);
        out.push_back(hit);
    }
    return out;
}

std::vector<Collider*> WorldQueries::overlapSphere(Vec3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   bool hitTriggers) const {
    std::vector<Collider*> out;
    // Nothing is excluded here: colliders around the centre are part of the answer, unlike in the
    // casts.
    const QueryFilter filter{layerMask, hitTriggers, {}};
    for (const btCollisionObject* o :
         overlapping(toBt(center), std::max(radius, kRayStartProbe), filter))
        out.push_back(static_cast<const ColliderBinding*>(o->getUserPointer())->owner);
    return out;
}

}  // namespace platform
