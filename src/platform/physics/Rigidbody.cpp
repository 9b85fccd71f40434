/*
 * Keeps a body's settings and hands them to Bullet, working both with and without a live Bullet
 * body. Settings stay in this component and are pushed through `configureBody` while a world is
 * attached; velocities live in the body when there is one, else in the binding. Non-finite numbers
 * are refused with a warning, since a single NaN would spread through the simulation. Enabling
 * registers with the engine's physics world, and disabling or destroying takes the component out
 * again.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/runtime/Engine.h"
#include "platform/physics/bullet/PhysicsWorldImpl.h"
#include "platform/physics/bullet/RigidbodyBinding.h"

namespace platform {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::Rigidbody() : binding_(std::make_unique<RigidbodyBinding>()) {
    binding_->owner = this;
}

Rigidbody::~Rigidbody() {
    // Normally gone at onDisable; this covers a component torn down without its callbacks.
    if (binding_->world) binding_->world->detachRigidbody(*this);
}

void Rigidbody::setMass(float kg) {
    // The isfinite test is needed beside the range test because NaN <= 0 is false and would slip
    // through. Zero is refused as well: Bullet treats a body of zero mass as static.
    if (!std::isfinite(kg) || kg <= 0) {
        engine().log().warning("Rigidbody.setMass: mass must be positive, got " +
                               std::to_string(kg) + "; kept " + std::to_string(mass_));
        return;
    }
    mass_ = kg;
    if (binding_->world) binding_->world->configureBody(*this);
}

void Rigidbody::setDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        engine().log().warning("Rigidbody.setDrag: drag must not be negative, got " +
                               std::to_string(perSecond) + "; kept " + std::to_string(drag_));
        return;
    }
    drag_ = perSecond;
    if (binding_->world) binding_->world->configureBody(*this);
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        engine().log().warning("Rigidbody.setAngularDrag: drag must not be negative, got " +
                               std::to_string(perSecond) + "; kept " +
                               std::to_string(angularDrag_));
        return;
    }
    angularDrag_ = perSecond;
    if (binding_->world) binding_->world->configureBody(*this);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (binding_->world) binding_->world->configureBody(*this);
}

void Rigidbody::setKinematic(bool on) {
    // Repeating the current value leaves the body alone. A real change refiles it, and the
    // broadphase pair filter's answers depend on this flag.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (binding_->world) binding_->world->refileBody(*this);
}

void Rigidbody::setConstraints(std::uint32_t flags) {
    // Bits outside FreezeAll (bits 1 to 6, value 126) are dropped, so 0xFF is stored as 126. The
    // velocities kept in the binding are then masked, so that a frozen axis holds no old motion.
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    binding_->linearVelocity *= linearFactorOf(constraints_);
    binding_->angularVelocity *= angularFactorOf(constraints_);
    if (binding_->world) binding_->world->configureBody(*this);
}

void Rigidbody::setContinuousCollision(bool on) {
    ccd_ = on;
    if (binding_->world) binding_->world->configureBody(*this);
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* body = binding_->body.get();
    return toVec3(body ? body->getLinearVelocity() : binding_->linearVelocity);
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!finite(v)) {
        engine().log().warning("Rigidbody.setVelocity: velocity must be finite; ignored");
        return;
    }
    // Bullet stores a velocity as given, without applying the linear factor, so frozen axes are
    // masked here: with FreezePositionY, (3, 5, 0) becomes (3, 0, 0).
    const btVector3 masked = toBt(v) * linearFactorOf(constraints_);
    if (btRigidBody* body = binding_->body.get())
        body->setLinearVelocity(masked);
    else
        binding_->linearVelocity = masked;
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = binding_->body.get();
    return toVec3(body ? body->getAngularVelocity() : binding_->angularVelocity);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!finite(w)) {
        engine().log().warning("Rigidbody.setAngularVelocity: velocity must be finite; ignored");
        return;
    }
    const btVector3 masked = toBt(w) * angularFactorOf(constraints_);
    if (btRigidBody* body = binding_->body.get())
        body->setAngularVelocity(masked);
    else
        binding_->angularVelocity = masked;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!finite(force)) {
        engine().log().warning("Rigidbody.addForce: force must be finite; ignored");
        return;
    }
    btRigidBody* body = binding_->body.get();
    // Without a body the force is dropped, not kept for later. A kinematic body follows its
    // transform, so forces do not apply to it.
    if (!body || isKinematic_) return;
    const btVector3 f = toBt(force);
    // Bullet clears forces after every step, so the continuous modes act for one step.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass when it integrates, so multiplying first cancels that: 3 on a
            // 2 kg body becomes a force of 6 and again an acceleration of 3.
            body->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Central forces and impulses get the linear factor inside Bullet; a velocity set
            // directly does not, so it is applied here to keep frozen axes still.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!finite(torque)) {
        engine().log().warning("Rigidbody.addTorque: torque must be finite; ignored");
        return;
    }
    btRigidBody* body = binding_->body.get();
    if (!body || isKinematic_) return;
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // The torque that gives this angular acceleration: world inertia times it.
            const btVector3 inv = body->getInvInertiaDiagLocal();
            // Bullet keeps the inverse inertia, so each axis is inverted back: 0.5 gives 2. An
            // axis with inverse 0 cannot be turned by torque and gets 0 instead of a division by
            // zero.
            const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                    inv.z() > 0 ? 1 / inv.z() : 0);
            const btMatrix3x3& r = body->getWorldTransform().getBasis();
            // Read from the right: the world-space vector is turned into the body's axes, where
            // inertia is diagonal, scaled there, and turned back into world space.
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

Vec3 Rigidbody::position() const {
    if (const btRigidBody* body = binding_->body.get())
        return toVec3(body->getWorldTransform().getOrigin());
    return transform().position();
}

void Rigidbody::awake() {}

void Rigidbody::onEnable() {
    engine().physics().impl().addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (binding_->world) binding_->world->removeRigidbody(*this);
}

void Rigidbody::onDestroy() {
    if (binding_->world) binding_->world->removeRigidbody(*this);
}

}  // namespace platform
