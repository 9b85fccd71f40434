#pragma once
// Bullet's collision dispatcher, which still finds the contacts of pairs solved as sphere
// impacts (for contact reports) but keeps them out of Bullet's solver and its continuous
// collision: the impacts answer them.

#include <btBulletDynamicsCommon.h>

#include <functional>

namespace platform {

class ImpactDispatcher : public btCollisionDispatcher {
public:
    using SolvedAsImpact = std::function<bool(const btCollisionObject&, const btCollisionObject&)>;

    ImpactDispatcher(btCollisionConfiguration* configuration, SolvedAsImpact solvedAsImpact)
        : btCollisionDispatcher(configuration), solvedAsImpact_(std::move(solvedAsImpact)) {}

    bool needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) override {
        return btCollisionDispatcher::needsResponse(body0, body1) &&
               !solvedAsImpact_(*body0, *body1);
    }

private:
    SolvedAsImpact solvedAsImpact_;
};

}  // namespace platform
