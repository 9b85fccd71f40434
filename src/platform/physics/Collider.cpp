/*
 * Holds a collider's settings and keeps the physics backend in step with them. A setter stores its
 * value first and then calls shapeChanged, which rebuilds only while the collider is registered;
 * otherwise the value waits in the component. Entering goes through the PhysicsWorld, which
 * creates the binding when it is missing, while leaving goes straight to the backend found in that
 * binding.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Systems.h"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone at onDisable; this covers a component torn down without its callbacks.
    if (PhysicsBackend* w = world()) w->detachCollider(*this);
}

// Null before the first registration, when no binding exists, and also while the binding is kept
// but the collider is out of the world.
PhysicsBackend* Collider::world() const {
    return binding_ ? binding_->world : nullptr;
}

void Collider::setTrigger(bool trigger) {
    // An unchanged flag returns early and spares a rebuild.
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
    if (PhysicsBackend* w = world()) w->removeCollider(*this);
}

// Once onDisable has taken the collider out, world() is null and this does nothing.
void Collider::onDestroy() {
    if (PhysicsBackend* w = world()) w->removeCollider(*this);
}

void Collider::onLayerChanged() {
    // The layer belongs to the object, so the rebuild has to read it again.
    shapeChanged();
}

void Collider::shapeChanged() {
    if (PhysicsBackend* w = world()) w->rebuild(*this);
}

}  // namespace platform
