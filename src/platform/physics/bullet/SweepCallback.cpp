#include "platform/physics/bullet/SweepCallback.h"

#include <algorithm>

namespace platform {

btScalar SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                        bool normalInWorldSpace) {
    const btVector3 normal =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // For sweeps Bullet hands the hit point over in world space despite the field's name.
    const Hit hit{r.m_hitCollisionObject, r.m_hitFraction, r.m_hitPointLocal, normal};
    if (!all) {
        hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    auto it = std::find_if(hits.begin(), hits.end(),
                           [&](const Hit& h) { return h.object == hit.object; });
    if (it == hits.end())
        hits.push_back(hit);
    else if (hit.fraction < it->fraction)
        *it = hit;
    // The closest fraction stays 1 so that Bullet examines every collider on the way.
    return m_closestHitFraction;
}

}  // namespace platform
