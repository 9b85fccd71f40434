#pragma once
// Collects every collider that really overlaps a probe object (Bullet also hands over points
// that are merely near).

#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/bullet/QueryFilter.h"

namespace platform {

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& probed, const QueryFilter& accepted)
        : probe(&probed), filter(&accepted) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter->accepts(proxy); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override;

    const btCollisionObject* probe;
    const QueryFilter* filter;
    std::vector<const btCollisionObject*> found;
};

}  // namespace platform
