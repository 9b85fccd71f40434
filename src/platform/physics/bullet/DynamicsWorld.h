#pragma once
// Bullet's discrete dynamics world, opened up so that contact reports can tell the predictive
// manifolds of continuous collision (gaps that may close) from real touching contacts, and so
// that colliders with a contact modifier can edit their touching points before each solve.

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

namespace platform {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    bool isPredictive(const btPersistentManifold* manifold) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == manifold) return true;
        return false;
    }

    // Hands the touching points of colliders with a contact modifier to it, solves, and puts
    // the detected points back: the manifold keeps matching next step's detection against
    // what the shapes really do.
    void solveConstraints(btContactSolverInfo& info) override;

    // Moves the bodies, then calls afterIntegrate.
    void integrateTransforms(btScalar timeStep) override;

    // Called with the step's length once the contacts are solved, before the bodies move.
    std::function<void(float)> afterSolve;
    // Called once the bodies have moved, continuous collision having cut some moves short.
    std::function<void(float)> afterIntegrate;

private:
    // The geometry of one point as detected, kept while the solver uses the edited one.
    struct Detected {
        btManifoldPoint* point;
        btVector3 localA, localB, worldA, worldB, normalOnB;
        btScalar distance;
    };
    void modifyContacts();
    void restoreContacts();

    std::vector<Detected> detected_;
};

}  // namespace platform
