#pragma once
// The solver behind the PhysicsWorld: it files colliders and bodies, steps them, answers the
// queries and finds the pairs that began touching. The PhysicsWorld checks every argument game
// code gives and hands only sound ones on; the engine picks the backend and gives it to the world.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/BegunPair.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class Collider;
struct PhysicsBinding;

class PhysicsBackend {
public:
    static constexpr int kLayerCount = 32;
    // Row `a` holds the layers that layer `a` meets, one bit each.
    using LayerMasks = std::array<std::uint32_t, kLayerCount>;

    virtual ~PhysicsBackend() = default;

    // --- bindings: what the backend keeps of a component, owned by the component
    virtual std::unique_ptr<PhysicsBinding> bind(Collider& c) = 0;
    virtual std::unique_ptr<PhysicsBinding> bind(Rigidbody& rb) = 0;

    // --- registration (colliders and bodies enter while enabled on an active object); each
    // takes a component bound by this backend
    virtual void addCollider(Collider& c) = 0;
    virtual void removeCollider(Collider& c) = 0;
    // Builds the collider's solver objects again from its current settings and object.
    virtual void rebuild(Collider& c) = 0;
    virtual void addRigidbody(Rigidbody& rb) = 0;
    virtual void removeRigidbody(Rigidbody& rb) = 0;
    // Takes a collider or body out without looking at its object, for a component destroyed
    // without its callbacks (its object may be half torn down already).
    virtual void detachCollider(Collider& c) = 0;
    virtual void detachRigidbody(Rigidbody& rb) = 0;
    // Pushes the Rigidbody's settings (mass, drag, gravity, constraints, CCD) into its body.
    virtual void configureBody(Rigidbody& rb) = 0;
    // After a switch between kinematic and dynamic.
    virtual void refileBody(Rigidbody& rb) = 0;
    // The collider stands in the solver's world now.
    virtual bool inWorld(const Collider& c) const = 0;

    // --- motion of a bound Rigidbody, with or without a body (metres and radians per second)
    virtual Vec3 velocity(const Rigidbody& rb) const = 0;
    virtual Vec3 angularVelocity(const Rigidbody& rb) const = 0;
    // The velocity along the axes `constraints` leave free.
    virtual void setVelocity(Rigidbody& rb, Vec3 v, std::uint32_t constraints) = 0;
    virtual void setAngularVelocity(Rigidbody& rb, Vec3 w, std::uint32_t constraints) = 0;
    // Drops the velocities a body will start with along the axes `constraints` freeze.
    virtual void freezeWaiting(Rigidbody& rb, std::uint32_t constraints) = 0;
    // Nothing without a body; `kg` is the Rigidbody's mass.
    virtual void addForce(Rigidbody& rb, Vec3 force, ForceMode mode, float kg) = 0;
    virtual void addTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) = 0;
    // The body's centre of mass in the world, if there is a body.
    virtual std::optional<Vec3> position(const Rigidbody& rb) const = 0;

    // --- stepping
    // Moved transforms into bodies, one solver step of `seconds` (positive), bodies back into
    // transforms.
    virtual void step(float seconds) = 0;
    virtual long stepCount() const = 0;
    // Compares the touching pairs after a step with the ones before it.
    virtual std::vector<BegunPair> collectBegunPairs() = 0;

    // --- queries, after bringing moved transforms into the world. `direction` has unit length
    // and `maxDistance` is positive (world units).
    virtual bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                         bool hitTriggers, RaycastHit& hit) = 0;
    // The first hit, or with `all` the first hit on every collider along the way, nearest
    // first.
    virtual std::vector<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                               float maxDistance, std::uint32_t layerMask,
                                               bool hitTriggers, bool all) = 0;
    virtual std::vector<Collider*> overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                                 bool hitTriggers) = 0;

    // --- layers, materials and gravity
    virtual const LayerMasks& layerMasks() const = 0;
    // Takes a new matrix; the colliders already in the world follow it from the next step.
    virtual void setLayerMasks(const LayerMasks& masks) = 0;
    virtual void clearContactMaterials() = 0;
    // Values are finite and not negative.
    virtual void setContactMaterial(std::string_view a, std::string_view b, ContactMaterial m) = 0;
    // The values registered for the pair, in either order.
    virtual std::optional<ContactMaterial> contactMaterial(std::string_view a,
                                                           std::string_view b) const = 0;
    // Finite.
    virtual void setGravity(Vec3 g) = 0;
    virtual Vec3 gravity() const = 0;
};

}  // namespace platform
