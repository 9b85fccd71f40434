#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/ColliderBinding.h"
#include "platform/physics/bullet/PhysicsWorldImpl.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Systems.h"

namespace platform {

Collider::Collider() : binding_(std::make_unique<ColliderBinding>()) {
    binding_->owner = this;
}

Collider::~Collider() {
    // Normally gone at onDisable; this covers a component torn down without its callbacks.
    if (binding_->world) binding_->world->detachCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setMaterial(PhysicsMaterial m) {
    const bool finite = std::isfinite(m.friction) && std::isfinite(m.restitution) &&
                        std::isfinite(m.rollingFriction) && std::isfinite(m.spinningFriction);
    if (!finite || m.friction < 0 || m.restitution < 0 || m.rollingFriction < 0 ||
        m.spinningFriction < 0) {
        systems().log().warning("Collider.setMaterial: values of material '" + m.name +
                               "' must be finite and not negative; kept '" + material_.name + "'");
        return;
    }
    material_ = std::move(m);
    shapeChanged();
}

void Collider::setCenter(Vec3 c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        systems().log().warning("Collider.setCenter: centre must be finite; kept the old one");
        return;
    }
    center_ = c;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return getComponent<Rigidbody>();
}

void Collider::awake() {}

void Collider::onEnable() {
    systems().physics().addCollider(*this);
}

void Collider::onDisable() {
    if (binding_->world) binding_->world->removeCollider(*this);
}

void Collider::onDestroy() {
    if (binding_->world) binding_->world->removeCollider(*this);
}

void Collider::onLayerChanged() {
    shapeChanged();
}

void Collider::shapeChanged() {
    if (binding_->world) binding_->world->rebuild(*this);
}

}  // namespace platform
