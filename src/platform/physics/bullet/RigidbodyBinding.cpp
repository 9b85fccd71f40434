#include "platform/physics/bullet/RigidbodyBinding.h"

#include "platform/physics/bullet/BulletMath.h"

namespace platform {

Vec3 RigidbodyBinding::velocity() const {
    return toVec3(body ? body->getLinearVelocity() : waitingVelocity);
}

Vec3 RigidbodyBinding::angularVelocity() const {
    return toVec3(body ? body->getAngularVelocity() : waitingAngularVelocity);
}

void RigidbodyBinding::setVelocity(Vec3 v, std::uint32_t constraints) {
    const btVector3 masked = toBt(v) * linearFactorOf(constraints);
    if (body) {
        body->setLinearVelocity(masked);
        wakeIfMoving();
    } else
        waitingVelocity = masked;
}

void RigidbodyBinding::setAngularVelocity(Vec3 w, std::uint32_t constraints) {
    const btVector3 masked = toBt(w) * angularFactorOf(constraints);
    if (body) {
        body->setAngularVelocity(masked);
        wakeIfMoving();
    } else
        waitingAngularVelocity = masked;
}

void RigidbodyBinding::freezeWaiting(std::uint32_t constraints) {
    waitingVelocity *= linearFactorOf(constraints);
    waitingAngularVelocity *= angularFactorOf(constraints);
}

void RigidbodyBinding::addForce(Vec3 force, ForceMode mode, float kg) {
    if (!body) return;
    const btVector3 f = toBt(force);
    // Bullet clears forces after every step, so the continuous modes act for one step.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(f * kg);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    wakeIfPushed(mode, f);
}

void RigidbodyBinding::addTorque(Vec3 torque, ForceMode mode) {
    if (!body) return;
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // The torque that gives this angular acceleration: world inertia times it.
            const btVector3 inv = body->getInvInertiaDiagLocal();
            const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                    inv.z() > 0 ? 1 / inv.z() : 0);
            const btMatrix3x3& r = body->getWorldTransform().getBasis();
            body->applyTorque(r * (inertia * (r.transpose() * t)));
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    wakeIfPushed(mode, t);
}

void RigidbodyBinding::wakeIfMoving() {
    // Below the sleeping thresholds a body is at rest to Bullet: a sleeping one stays asleep
    // (Bullet zeroes what was set), and waking it for such a trace of motion would restart its
    // wait for sleep, which game code that sets a resting body's own velocity back keeps doing.
    if (body->isActive()) return;
    const btScalar speed = body->getLinearSleepingThreshold();
    const btScalar spin = body->getAngularSleepingThreshold();
    if (body->getLinearVelocity().length2() > speed * speed ||
        body->getAngularVelocity().length2() > spin * spin)
        body->activate();
}

void RigidbodyBinding::wakeIfPushed(ForceMode mode, const btVector3& push) {
    // Bullet drops forces on a sleeping body: one that is pushed wakes to feel it.
    const bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    if (continuous && !body->isActive() && push.length2() > 0)
        body->activate();
    else
        wakeIfMoving();
}

std::optional<Vec3> RigidbodyBinding::position() const {
    if (!body) return std::nullopt;
    return toVec3(body->getWorldTransform().getOrigin());
}

}  // namespace platform
