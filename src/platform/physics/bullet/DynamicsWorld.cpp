/*
 * Lets colliders edit their contact points for the length of one constraint solve. The points are
 * saved and edited before Bullet solves and put back afterwards, so an edit shapes the solver's
 * response without staying in the manifold. Two optional callbacks run after the solve and after
 * the transforms are integrated.
 */
#include "platform/physics/bullet/DynamicsWorld.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderBinding.h"

namespace platform {

namespace {

// Null when the object has no binding or the binding's world is unset; modifyContacts then skips
// the whole manifold.
Collider* colliderOf(const btCollisionObject* object) {
    const auto* binding = static_cast<const ColliderBinding*>(object->getUserPointer());
    return binding && binding->world ? binding->owner : nullptr;
}

// Lets `self` edit the point as seen from its side: A when `selfIsA`, else B.
void edit(Collider& self, Collider& other, bool selfIsA, btManifoldPoint& p,
          const btCollisionObject& a, const btCollisionObject& b) {
    ContactPoint c;
    c.point = toVec3(selfIsA ? p.m_positionWorldOnA : p.m_positionWorldOnB);
    // Bullet's normal points from B towards A.
    c.normal = toVec3(selfIsA ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
    // Negative when the surfaces overlap.
    c.separation = p.m_distance1;
    c.other = &other;
    self.contactModifier()(c);
    const float length = glm::length(c.normal);
    // Drops the edit and leaves the point as it was; the negated test also catches a NaN length.
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(c.separation)) return;
    const btVector3 normal = toBt(c.normal / length);
    // The normal runs from self to other on either side. With self at x = 1, normal +x and
    // separation -0.1, other lands at x = 0.9, an overlap of 0.1.
    const btVector3 onSelf = toBt(c.point), onOther = onSelf + normal * c.separation;
    p.m_normalWorldOnB = selfIsA ? -normal : normal;
    p.m_positionWorldOnA = selfIsA ? onSelf : onOther;
    p.m_positionWorldOnB = selfIsA ? onOther : onSelf;
    p.m_localPointA = a.getWorldTransform().invXform(p.m_positionWorldOnA);
    p.m_localPointB = b.getWorldTransform().invXform(p.m_positionWorldOnB);
    p.m_distance1 = c.separation;
}

}  // namespace

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    modifyContacts();
    btDiscreteDynamicsWorld::solveConstraints(info);
    // Comes before afterSolve, so that callback finds the points as detected.
    restoreContacts();
    if (afterSolve) afterSolve(info.m_timeStep);
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    if (afterIntegrate) afterIntegrate(timeStep);
}

void DynamicsWorld::modifyContacts() {
    detected_.clear();
    btDispatcher* dispatcher = getDispatcher();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0 || isPredictive(m)) continue;
        Collider* a = colliderOf(m->getBody0());
        Collider* b = colliderOf(m->getBody1());
        if (!a || !b || (!a->contactModifier() && !b->contactModifier())) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            btManifoldPoint& p = m->getContactPoint(j);
            // Saved once, ahead of both edits, so restoring undoes the two together.
            detected_.push_back({&p, p.m_localPointA, p.m_localPointB, p.m_positionWorldOnA,
                                 p.m_positionWorldOnB, p.m_normalWorldOnB, p.m_distance1});
            if (a->contactModifier()) edit(*a, *b, true, p, *m->getBody0(), *m->getBody1());
            // When both colliders have a modifier, B's starts from the point A's has already
            // changed.
            if (b->contactModifier()) edit(*b, *a, false, p, *m->getBody0(), *m->getBody1());
        }
    }
}

void DynamicsWorld::restoreContacts() {
    for (const Detected& d : detected_) {
        // Only the geometry saved is written back; impulses the solver stored in the point remain.
        btManifoldPoint& p = *d.point;
        p.m_localPointA = d.localA;
        p.m_localPointB = d.localB;
        p.m_positionWorldOnA = d.worldA;
        p.m_positionWorldOnB = d.worldB;
        p.m_normalWorldOnB = d.normalOnB;
        p.m_distance1 = d.distance;
    }
    detected_.clear();
}

}  // namespace platform
