#pragma once
// What a world query may report: colliders on a layer of the mask, triggers only when asked
// for, and none of those the query starts inside.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace platform {

struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = false;
    std::vector<const btCollisionObject*> excluded;

    bool accepts(const btBroadphaseProxy* proxy) const;
};

}  // namespace platform
