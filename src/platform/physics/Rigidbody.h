#pragma once
// A dynamic (or kinematic) body driven by the physics world. It needs a collider on the same
// object to take part in collisions. A dynamic body that has stopped falls asleep and costs
// nothing until something moves it; game code polling its motion sees it at rest either way.

#include <cstdint>
#include <memory>

#include "platform/math/Math.h"
#include "platform/runtime/Component.h"

namespace platform {

class PhysicsBackend;
struct PhysicsBinding;

enum class ForceMode {
    Force,           // continuous force: newtons for one physics step (× fixed step)
    Acceleration,    // continuous, ignoring mass
    Impulse,         // instantaneous change of momentum
    VelocityChange,  // instantaneous, ignoring mass
};

// Freeze flags for `constraints`.
namespace RigidbodyConstraints {
constexpr std::uint32_t None = 0;
constexpr std::uint32_t FreezePositionX = 1u << 1;
constexpr std::uint32_t FreezePositionY = 1u << 2;
constexpr std::uint32_t FreezePositionZ = 1u << 3;
constexpr std::uint32_t FreezeRotationX = 1u << 4;
constexpr std::uint32_t FreezeRotationY = 1u << 5;
constexpr std::uint32_t FreezeRotationZ = 1u << 6;
constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr std::uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear drag per second: with no other force, speed falls by the factor (1 - drag·dt) each
    // step, i.e. about exp(-drag·t) over time.
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    // A kinematic body follows its transform and pushes dynamic bodies without being pushed.
    void setKinematic(bool on);
    std::uint32_t constraints() const { return constraints_; }
    void setConstraints(std::uint32_t flags);
    // Continuous collision (swept sphere) against tunnelling at high speed; on by default.
    bool continuousCollision() const { return ccd_; }
    void setContinuousCollision(bool on);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Centre of mass position in the world, as the body sees it now.
    Vec3 position() const;

    // Physics-world internals: what the backend keeps of this body, once it first entered the
    // world or was given a velocity.
    PhysicsBinding* binding() const { return binding_.get(); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    // The backend while this body is registered with it.
    PhysicsBackend* world() const;
    // The backend that keeps this body's motion, binding it first.
    PhysicsBackend& backend();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool ccd_ = true;
    std::uint32_t constraints_ = RigidbodyConstraints::None;
    std::unique_ptr<PhysicsBinding> binding_;
};

}  // namespace platform
