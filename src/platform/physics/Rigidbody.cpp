/*
 * Keeps a body's settings in the component and its motion in the backend, reached through a
 * binding made on first enable or first velocity set. A setting is stored before the backend is
 * called, because the backend reads it back from the component; while no solver body exists it
 * waits here until one is built. Disabling or destroying unregisters the body but keeps the
 * binding.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Systems.h"

namespace platform {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Detaching, unlike removal, does not rebuild the collider as a static one during teardown.
Rigidbody::~Rigidbody() {
    // Normally gone at onDisable; this covers a component torn down without its callbacks.
    if (PhysicsBackend* w = world()) w->detachRigidbody(*this);
}

// Null again after removal although the binding stays, so this tests registration and binding_
// alone does not.
PhysicsBackend* Rigidbody::world() const {
    return binding_ ? binding_->world : nullptr;
}

PhysicsBackend& Rigidbody::backend() {
    if (!binding_) systems().physics().bind(*this);
    return binding_->backend;
}

void Rigidbody::setMass(float kg) {
    // NaN <= 0 is false, so only the finite test stops NaN; Bullet takes a mass of 0 as immovable.
    if (!std::isfinite(kg) || kg <= 0) {
        systems().log().warning("Rigidbody.setMass: mass must be positive, got " +
                               std::to_string(kg) + "; kept " + std::to_string(mass_));
        return;
    }
    mass_ = kg;
    if (PhysicsBackend* w = world()) w->configureBody(*this);
}

void Rigidbody::setDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        systems().log().warning("Rigidbody.setDrag: drag must not be negative, got " +
                               std::to_string(perSecond) + "; kept " + std::to_string(drag_));
        return;
    }
    drag_ = perSecond;
    if (PhysicsBackend* w = world()) w->configureBody(*this);
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        systems().log().warning("Rigidbody.setAngularDrag: drag must not be negative, got " +
                               std::to_string(perSecond) + "; kept " +
                               std::to_string(angularDrag_));
        return;
    }
    angularDrag_ = perSecond;
    if (PhysicsBackend* w = world()) w->configureBody(*this);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    // Configuring also wakes a sleeping dynamic body, so one resting in mid-air starts to fall
    // once gravity is on.
    if (PhysicsBackend* w = world()) w->configureBody(*this);
}

void Rigidbody::setKinematic(bool on) {
    // Refiling rebuilds the solver body, carrying its velocity over, so an unchanged value skips
    // it.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (PhysicsBackend* w = world()) w->refileBody(*this);
}

void Rigidbody::setConstraints(std::uint32_t flags) {
    // FreezeAll is bits 1 to 6, so 0xFF is stored as 0x7E.
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    // A velocity can wait in the binding while there is no solver body, so this runs even when
    // unregistered.
    if (binding_) binding_->backend.freezeWaiting(*this, constraints_);
    if (PhysicsBackend* w = world()) w->configureBody(*this);
}

void Rigidbody::setContinuousCollision(bool on) {
    ccd_ = on;
    if (PhysicsBackend* w = world()) w->configureBody(*this);
}

Vec3 Rigidbody::velocity() const {
    return binding_ ? binding_->backend.velocity(*this) : Vec3(0);
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!finite(v)) {
        systems().log().warning("Rigidbody.setVelocity: velocity must be finite; ignored");
        return;
    }
    // Binds first if needed, so a velocity set before the first enable is not lost.
    backend().setVelocity(*this, v, constraints_);
}

Vec3 Rigidbody::angularVelocity() const {
    return binding_ ? binding_->backend.angularVelocity(*this) : Vec3(0);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!finite(w)) {
        systems().log().warning("Rigidbody.setAngularVelocity: velocity must be finite; ignored");
        return;
    }
    backend().setAngularVelocity(*this, w, constraints_);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!finite(force)) {
        systems().log().warning("Rigidbody.addForce: force must be finite; ignored");
        return;
    }
    // Without a binding there is no body to push yet.
    if (!isKinematic_ && binding_) binding_->backend.addForce(*this, force, mode, mass_);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!finite(torque)) {
        systems().log().warning("Rigidbody.addTorque: torque must be finite; ignored");
        return;
    }
    // Torque on a kinematic body, or before the first binding, is dropped rather than kept for
    // later.
    if (!isKinematic_ && binding_) binding_->backend.addTorque(*this, torque, mode);
}

Vec3 Rigidbody::position() const {
    const std::optional<Vec3> p = binding_ ? binding_->backend.position(*this) : std::nullopt;
    // The fallback is the object's own position, without the collider's centre offset.
    return p.value_or(transform().position());
}

void Rigidbody::awake() {}

void Rigidbody::onEnable() {
    systems().physics().addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsBackend* w = world()) w->removeRigidbody(*this);
}

void Rigidbody::onDestroy() {
    // Does nothing after onDisable, since removal cleared the binding's world.
    if (PhysicsBackend* w = world()) w->removeRigidbody(*this);
}

}  // namespace platform
