#pragma once
// Bullet's discrete dynamics world, opened up so that contact reports can tell the predictive
// manifolds of continuous collision (gaps that may close) from real touching contacts.

#include <btBulletDynamicsCommon.h>

namespace platform {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    bool isPredictive(const btPersistentManifold* manifold) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == manifold) return true;
        return false;
    }
};

}  // namespace platform
