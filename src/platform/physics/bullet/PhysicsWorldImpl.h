#pragma once
// The Bullet side of the PhysicsWorld: the dynamics world, the colliders and bodies registered in
// it, the layer matrix, the contact materials and the pairs touching after the last step.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/bullet/BroadphasePairFilter.h"
#include "platform/physics/bullet/DynamicsWorld.h"
#include "platform/runtime/Ref.h"

namespace platform {

class Collider;
class Log;
class Rigidbody;
struct ColliderBinding;
struct RigidbodyBinding;

struct PhysicsWorldImpl {
    static constexpr int kLayerCount = 32;
    // A manifold point counts as touching up to this gap (world units: a fraction of a millimetre
    // at a game's usual scale); Bullet keeps points up to its breaking threshold, well beyond it.
    static constexpr float kTouchDistance = 1e-3f;
    // The largest gap that float rounding makes of two surfaces that touch (world units, about a
    // millionth of a game's usual sizes of 10).
    static constexpr float kRoundingGap = 1e-5f;

    // A contact or trigger pair that began in the last step.
    struct BegunPair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        Vec3 point{0, 0, 0};
        // Points from b towards a.
        Vec3 normalOnB{0, 1, 0};
        // Velocities before the step (metres per second), so that a report carries the speed
        // of the impact.
        Vec3 velocityA{0, 0, 0};
        Vec3 velocityB{0, 0, 0};
    };

    explicit PhysicsWorldImpl(Log& log);
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    // --- registration (colliders and bodies enter while enabled on an active object)
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    // Builds the collider's Bullet objects again from its current settings and object.
    void rebuild(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    // Takes a collider or body out without looking at its object, for a component destroyed
    // without its callbacks (its object may be half torn down already).
    void detachCollider(Collider& c);
    void detachRigidbody(Rigidbody& rb);
    // Pushes the Rigidbody's settings (mass, drag, gravity, constraints, CCD) into its body.
    void configureBody(Rigidbody& rb);
    // A switch between kinematic and dynamic changes how Bullet files the body: it goes out of
    // the world and in again.
    void refileBody(Rigidbody& rb);

    // --- stepping
    // Moved transforms into bodies, one Bullet step of `seconds`, bodies back into transforms.
    void step(float seconds);
    // Moves into Bullet every collider whose transform game code has moved since last seen.
    void pushMovedTransforms();
    // Compares the touching pairs after a step with the ones before it.
    std::vector<BegunPair> collectBegunPairs();

    // --- layers and materials
    // Row `a` holds the layers that layer `a` meets, one bit each.
    using LayerMasks = std::array<std::uint32_t, kLayerCount>;
    static void setPair(LayerMasks& masks, int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (layerMasks[std::size_t(a)] >> b) & 1u; }
    // Takes a new matrix; the colliders already in the world follow it from the next step.
    void setLayerMasks(const LayerMasks& masks);
    int materialId(const std::string& name);
    const ContactMaterial* contactMaterial(int idA, int idB) const;
    void setGravity(Vec3 g);
    Vec3 worldGravity() const;

    // Filter bits of a collider for Bullet.
    int groupOf(const Collider& c) const;
    int maskOf(const Collider& c) const;
    // The matrix row a collider is filtered by: its layer, or 0 for a layer out of range.
    static int rowOf(const Collider& c);

    Log& log;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BroadphasePairFilter pairFilter;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    btVector3 gravity{0, -9.81f, 0};
    LayerMasks layerMasks;
    std::map<std::string, int, std::less<>> materialIds;
    std::map<std::pair<int, int>, ContactMaterial> contactMaterials;
    // Registered colliders and bodies, in the order they were enabled.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::set<std::pair<const Collider*, const Collider*>> touching;
    long steps = 0;

private:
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
    static bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                               const btCollisionObjectWrapper* w1, int, int);
};

}  // namespace platform
