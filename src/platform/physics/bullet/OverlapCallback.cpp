/*
 * Gathers each object that touches or penetrates the probe once, however many contact points
 * Bullet reports for it.
 */
#include "platform/physics/bullet/OverlapCallback.h"

#include <algorithm>

namespace platform {

btScalar OverlapCallback::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                                          int, int, const btCollisionObjectWrapper* w1, int,
                                          int) {
    if (cp.getDistance() > 0) return 0;
    // The probe may come as either wrapper, so the other one is the find.
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
    return 0;
}

}  // namespace platform
