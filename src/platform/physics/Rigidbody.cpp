#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/PhysicsWorldImpl.h"
#include "platform/physics/bullet/RigidbodyBinding.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Systems.h"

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
    if (!std::isfinite(kg) || kg <= 0) {
        systems().log().warning("Rigidbody.setMass: mass must be positive, got " +
                               std::to_string(kg) + "; kept " + std::to_string(mass_));
        return;
    }
    mass_ = kg;
    if (binding_->world) binding_->world->configureBody(*this);
}

void Rigidbody::setDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        systems().log().warning("Rigidbody.setDrag: drag must not be negative, got " +
                               std::to_string(perSecond) + "; kept " + std::to_string(drag_));
        return;
    }
    drag_ = perSecond;
    if (binding_->world) binding_->world->configureBody(*this);
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        systems().log().warning("Rigidbody.setAngularDrag: drag must not be negative, got " +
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
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (binding_->world) binding_->world->refileBody(*this);
}

void Rigidbody::setConstraints(std::uint32_t flags) {
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    binding_->freezeWaiting(constraints_);
    if (binding_->world) binding_->world->configureBody(*this);
}

void Rigidbody::setContinuousCollision(bool on) {
    ccd_ = on;
    if (binding_->world) binding_->world->configureBody(*this);
}

Vec3 Rigidbody::velocity() const {
    return binding_->velocity();
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!finite(v)) {
        systems().log().warning("Rigidbody.setVelocity: velocity must be finite; ignored");
        return;
    }
    binding_->setVelocity(v, constraints_);
}

Vec3 Rigidbody::angularVelocity() const {
    return binding_->angularVelocity();
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!finite(w)) {
        systems().log().warning("Rigidbody.setAngularVelocity: velocity must be finite; ignored");
        return;
    }
    binding_->setAngularVelocity(w, constraints_);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!finite(force)) {
        systems().log().warning("Rigidbody.addForce: force must be finite; ignored");
        return;
    }
    if (!isKinematic_) binding_->addForce(force, mode, mass_);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!finite(torque)) {
        systems().log().warning("Rigidbody.addTorque: torque must be finite; ignored");
        return;
    }
    if (!isKinematic_) binding_->addTorque(torque, mode);
}

Vec3 Rigidbody::position() const {
    return binding_->position().value_or(transform().position());
}

void Rigidbody::awake() {}

void Rigidbody::onEnable() {
    systems().physics().impl().addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (binding_->world) binding_->world->removeRigidbody(*this);
}

void Rigidbody::onDestroy() {
    if (binding_->world) binding_->world->removeRigidbody(*this);
}

}  // namespace platform
