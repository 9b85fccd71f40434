/*
 * Decides from an object's broadphase proxy whether a query may report it.
 */
#include "platform/physics/bullet/QueryFilter.h"

#include <algorithm>

namespace platform {

bool QueryFilter::accepts(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o->getUserPointer()) return false;
    // One shared bit is enough: group 4 passes mask 6 but not mask 3, and mask 0 refuses
    // everything.
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0) return false;
    if (!hitTriggers && !o->hasContactResponse()) return false;
    return std::find(excluded.begin(), excluded.end(), o) == excluded.end();
}

}  // namespace platform
