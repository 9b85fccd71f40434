#include "ai/TrialPocket.h"

#include "ai/CaromTrialBall.h"

void TrialPocket::onTriggerEnter(platform::Collider& other) {
    if (other.shape() != platform::ColliderShape::Sphere) return;
    auto* ball = other.gameObject().getComponent<CaromTrialBall>();
    if (!ball || ball->pocketed) return;
    ball->pocketed = true;
    // The copy's cloth runs on under the pockets too: a ball left there would roll back out.
    if (auto* body = other.gameObject().getComponent<platform::Rigidbody>()) {
        body->setVelocity(platform::Vec3(0));
        body->setAngularVelocity(platform::Vec3(0));
        body->setKinematic(true);
    }
    other.setEnabled(false);
}
