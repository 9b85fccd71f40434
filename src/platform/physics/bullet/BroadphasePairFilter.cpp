/*
 * Answers for each candidate pair whether Bullet should examine it further, going from filter bits
 * to the owning objects and then to how the two can move.
 */
#include "platform/physics/bullet/BroadphasePairFilter.h"

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/ColliderBinding.h"

namespace platform {

bool BroadphasePairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                   btBroadphaseProxy* p1) const {
    // Both directions must agree: group 1 with mask 2 against group 2 with mask 4 fails, since 1 &
    // 4 is 0.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
        return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* ba = static_cast<const ColliderBinding*>(a->getUserPointer());
    const auto* bb = static_cast<const ColliderBinding*>(b->getUserPointer());
    if (ba && bb && &ba->owner->gameObject() == &bb->owner->gameObject()) return false;
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
    // Static and kinematic things never push each other; a trigger still sees a kinematic one.
    const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    // A static trigger and a kinematic body pass; two static objects do not, even if one is a
    // trigger.
    return trigger && (a->isKinematicObject() || b->isKinematicObject());
}

}  // namespace platform
