/*
 * Refuses colliders by their broadphase proxy, before their shapes are tested, so a refused one
 * cannot hide a hit behind it.
 */
#pragma once
// Bullet's closest-hit ray test, through the query's filter.

#include <btBulletCollisionCommon.h>

#include "platform/physics/bullet/QueryFilter.h"

namespace platform {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& accepted)
        : ClosestRayResultCallback(from, to), filter(&accepted) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter->accepts(proxy); }

    // Not owned: the filter must outlive the callback.
    const QueryFilter* filter;
};

}  // namespace platform
