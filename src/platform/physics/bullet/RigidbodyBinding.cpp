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
    if (body)
        body->setLinearVelocity(masked);
    else
        waitingVelocity = masked;
}

void RigidbodyBinding::setAngularVelocity(Vec3 w, std::uint32_t constraints) {
    const btVector3 masked = toBt(w) * angularFactorOf(constraints);
    if (body)
        body->setAngularVelocity(masked);
    else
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
}

std::optional<Vec3> RigidbodyBinding::position() const {
    if (!body) return std::nullopt;
    return toVec3(body->getWorldTransform().getOrigin());
}

}  // namespace platform
