#pragma once
// The physics backend on Bullet: the dynamics world, the colliders and bodies registered in it,
// the layer matrix, the contact materials and the pairs touching after the last step.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/bullet/BroadphasePairFilter.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/physics/bullet/ImpactDispatcher.h"
#include "platform/physics/bullet/SphereImpacts.h"

namespace platform {

class Collider;
class Log;
class Rigidbody;
struct PhysicsBinding;

class BulletBackend final : public PhysicsBackend {
public:
    // A manifold point counts as touching up to this gap (world units: a fraction of a millimetre
    // at a game's usual scale); Bullet keeps points up to its breaking threshold, well beyond it.
    static constexpr float kTouchDistance = 1e-3f;
    // The largest gap that float rounding makes of two surfaces that touch (world units, about a
    // millionth of a game's usual sizes of 10).
    static constexpr float kRoundingGap = 1e-5f;
    // A body sleeps once its speed (world units per second) and its spin (radians per second)
    // have stayed under these for kSleepAfter seconds: far below any motion the game shows or
    // polls for, so that only a body that has in effect stopped sleeps.
    static constexpr float kSleepingSpeed = 2e-3f;
    static constexpr float kSleepingSpin = 2e-2f;
    static constexpr float kSleepAfter = 0.25f;

    explicit BulletBackend(Log& log);
    ~BulletBackend() override;
    BulletBackend(const BulletBackend&) = delete;
    BulletBackend& operator=(const BulletBackend&) = delete;

    std::unique_ptr<PhysicsBinding> bind(Collider& c) override;
    std::unique_ptr<PhysicsBinding> bind(Rigidbody& rb) override;

    void addCollider(Collider& c) override;
    void removeCollider(Collider& c) override;
    void rebuild(Collider& c) override;
    void addRigidbody(Rigidbody& rb) override;
    void removeRigidbody(Rigidbody& rb) override;
    void detachCollider(Collider& c) override;
    void detachRigidbody(Rigidbody& rb) override;
    void configureBody(Rigidbody& rb) override;
    // A switch between kinematic and dynamic changes how Bullet files the body: it goes out of
    // the world and in again.
    void refileBody(Rigidbody& rb) override;
    bool inWorld(const Collider& c) const override;

    Vec3 velocity(const Rigidbody& rb) const override;
    Vec3 angularVelocity(const Rigidbody& rb) const override;
    void setVelocity(Rigidbody& rb, Vec3 v, std::uint32_t constraints) override;
    void setAngularVelocity(Rigidbody& rb, Vec3 w, std::uint32_t constraints) override;
    void freezeWaiting(Rigidbody& rb, std::uint32_t constraints) override;
    void addForce(Rigidbody& rb, Vec3 force, ForceMode mode, float kg) override;
    void addTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) override;
    std::optional<Vec3> position(const Rigidbody& rb) const override;

    void step(float seconds) override;
    long stepCount() const override { return steps_; }
    std::vector<BegunPair> collectBegunPairs() override;
    // Moves into Bullet every collider whose transform game code has moved since last seen.
    void pushMovedTransforms();

    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                 bool hitTriggers, RaycastHit& hit) override;
    std::vector<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask, bool hitTriggers,
                                       bool all) override;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                         bool hitTriggers) override;

    const LayerMasks& layerMasks() const override { return layerMasks_; }
    void setLayerMasks(const LayerMasks& masks) override;
    void clearContactMaterials() override { contactMaterials_.clear(); }
    void setContactMaterial(std::string_view a, std::string_view b, ContactMaterial m) override;
    std::optional<ContactMaterial> contactMaterial(std::string_view a,
                                                   std::string_view b) const override;
    void setGravity(Vec3 g) override;
    Vec3 gravity() const override;

private:
    int materialId(const std::string& name);
    const ContactMaterial* contactMaterial(int idA, int idB) const;
    // Filter bits of a collider for Bullet.
    int groupOf(const Collider& c) const;
    int maskOf(const Collider& c) const;
    // The matrix row a collider is filtered by: its layer, or 0 for a layer out of range.
    static int rowOf(const Collider& c);

    void rememberVelocities();
    void writeBackBodies();
    void build(Collider& c);
    // Takes the collider's Bullet objects out of the world; a body keeps its velocity for the
    // next build when `keepVelocity` is set.
    void unbuild(Collider& c, bool keepVelocity);
    void place(Collider& c);
    bool scaleChanged(const Collider& c) const;
    void forgetPairsOf(const Collider& c);
    // The Rigidbody that takes `c` as its shape, if any.
    Rigidbody* bodyFor(Collider& c) const;
    // The material of a pair of bodies that meet as sphere impacts; null for any other pair.
    const ContactMaterial* impactMaterial(const btCollisionObject& a,
                                          const btCollisionObject& b) const;
    // The bodies that may meet as sphere impacts this step.
    std::vector<btRigidBody*> impactSpheres() const;
    // Solves this step's sphere impacts, waking the sleeping spheres they move.
    void resolveImpacts(float seconds);
    static bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                               const btCollisionObjectWrapper* w1, int, int);

    Log& log_;
    btDefaultCollisionConfiguration configuration_;
    // Bullet's default configuration takes a sphere and a box through GJK, by far the largest
    // cost of a table whose every ball sits on a cloth box; the closed form is exact for them.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereOnBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxUnderSphere_;
    ImpactDispatcher dispatcher_{&configuration_, [this](const btCollisionObject& a,
                                                         const btCollisionObject& b) {
                                     return impactMaterial(a, b) != nullptr;
                                 }};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    BroadphasePairFilter pairFilter_;
    DynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    SphereImpacts impacts_{[this](const btCollisionObject& a, const btCollisionObject& b) {
        return impactMaterial(a, b);
    }};

    btVector3 gravity_{0, -9.81f, 0};
    LayerMasks layerMasks_;
    std::map<std::string, int, std::less<>> materialIds_;
    std::map<std::pair<int, int>, ContactMaterial> contactMaterials_;
    // Registered colliders and bodies, in the order they were enabled.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::set<std::pair<const Collider*, const Collider*>> touching_;
    long steps_ = 0;
};

}  // namespace platform
