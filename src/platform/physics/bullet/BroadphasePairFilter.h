#pragma once
// Decides which pairs of collision objects Bullet examines at all: the layer matrix (as filter
// groups and masks), never two parts of one object, and only pairs that can produce a response
// or a report (something dynamic, or a trigger with something that moves).

#include <btBulletCollisionCommon.h>

namespace platform {

class BroadphasePairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace platform
