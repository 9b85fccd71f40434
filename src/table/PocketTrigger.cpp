#include "table/PocketTrigger.h"

#include "common/MatchContext.h"
#include "table/PoolBall.h"

void PocketTrigger::awake() {
    m_boxCollider = getComponent<platform::BoxCollider>();
}

platform::Vec3 PocketTrigger::getPosition() const {
    return m_boxCollider ? m_boxCollider->center() : platform::Vec3(0);
}

void PocketTrigger::onTriggerEnter(platform::Collider& other) {
    if (other.shape() != platform::ColliderShape::Sphere) return;
    const std::string& name = other.gameObject().name();
    // Preview balls roll through pockets untouched.
    if (name.find("Ghost") != std::string::npos) return;
    if (name.find("Ball") == std::string::npos) return;
    PoolBall* ball = other.gameObject().getComponent<PoolBall>();
    if (!ball) return;
    // The hub hears of the ball while it is still on the table and not yet marked pocketed.
    hubOf(*this).ballEnterPocket(triggerID, ball);
    ball->enterPocket();
}
