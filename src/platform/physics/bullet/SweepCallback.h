#pragma once
// The first hit of a sphere sweep, or the first hit on every collider along it.

#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/bullet/QueryFilter.h"

namespace platform {

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        const btCollisionObject* object;
        float fraction;
        btVector3 point;
        btVector3 normal;
    };

    SweepCallback(const QueryFilter& accepted, bool everyHit) : filter(&accepted), all(everyHit) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter->accepts(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override;

    const QueryFilter* filter;
    bool all;
    std::vector<Hit> hits;
};

}  // namespace platform
