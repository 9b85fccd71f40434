#pragma once
// A collision shape on an object. With a Rigidbody on the same object it is that body's shape;
// without one it is a static collider that follows its transform. A trigger detects overlaps
// and never pushes. Disabling the component takes it out of the world.

#include <functional>
#include <memory>

#include "platform/math/Math.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/runtime/Component.h"

namespace platform {

class PhysicsBackend;
class Rigidbody;
struct PhysicsBinding;

enum class ColliderShape { Sphere, Box };

// Edits a touching contact point of a collider before each physics step solves it.
using ContactModifier = std::function<void(ContactPoint&)>;

class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape shape() const = 0;
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(PhysicsMaterial m);
    // Offset of the shape's centre from the object's origin, in the object's local axes.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    Rigidbody* attachedRigidbody() const;
    // Called once per step for every touching point between this collider and another, before
    // the impulses are solved (continuous collision's predictions of contacts to come are not
    // touching points). Empty by default: the contact is solved as detected.
    void setContactModifier(ContactModifier modifier) { contactModifier_ = std::move(modifier); }
    const ContactModifier& contactModifier() const { return contactModifier_; }

    // Physics-world internals: what the backend keeps of this collider, once it first entered
    // the world.
    PhysicsBinding* binding() const { return binding_.get(); }

protected:
    Collider();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLayerChanged() override;
    // Rebuilds the solver's shape after a size change.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    // The backend while this collider is registered with it.
    PhysicsBackend* world() const;

    bool isTrigger_ = false;
    PhysicsMaterial material_;
    Vec3 center_{0};
    ContactModifier contactModifier_;
    std::unique_ptr<PhysicsBinding> binding_;
};

}  // namespace platform
