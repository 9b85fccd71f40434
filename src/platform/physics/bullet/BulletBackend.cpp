#include "platform/physics/bullet/BulletBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderBinding.h"
#include "platform/physics/bullet/RigidbodyBinding.h"
#include "platform/physics/bullet/WorldQueries.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Shapes never shrink below this (world units): Bullet degenerates on zero extents, and an
// object scaled to zero must not take the world down with it.
constexpr float kMinExtent = 1e-4f;
// Bullet's default collision margin; thin boxes get a smaller one so that it fits inside them.
constexpr float kBoxMargin = 0.04f;
// What float rounding leaves of a pose written back and read in again.
constexpr float kSamePose = 1e-5f;

btVector3 worldScaleOf(const Transform& t) {
    const Mat4 m = t.localToWorld();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// Poses that differ by no more than float rounding (world units, and units of the rotation
// matrix's entries).
bool samePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kSamePose * kSamePose) return false;
    for (int row = 0; row < 3; ++row)
        if ((a.getBasis()[row] - b.getBasis()[row]).length2() > kSamePose * kSamePose) return false;
    return true;
}

}  // namespace

BulletBackend::BulletBackend(Log& log) : log_(log) {
    layerMasks_.fill(0xFFFFFFFFu);
    boxUnderSphere_.m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                            &sphereOnBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                            &boxUnderSphere_);
    world_.setGravity(gravity_);
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
    gContactAddedCallback = &BulletBackend::onContactAdded;

    btContactSolverInfo& info = world_.getSolverInfo();
    // Bullet drops restitution below a closing speed of 0.2: slow glancing hits between
    // bodies would go dead.
    info.m_restitutionVelocityThreshold = 0;
    // Impulses carried over from the last step (warm starting) keep pushing after an impact is
    // over and blur chains of hits through a row
    // of touching bodies; each step is solved afresh.
    info.m_warmstartingFactor = 0;
    info.m_solverMode &= ~SOLVER_USE_WARMSTARTING;
    // Penetration is undone apart from the velocities (split impulse) at every depth: the
    // default folds shallow penetration into the contact velocity, which adds energy to hits.
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = 0;
    // Friction acts in the whole contact plane. With one direction Bullet rubs only along the
    // slip found before the step's impulses, and an impact that turns the slip around (a body
    // thrown back off a wall) is then rubbed along its old slip, sideways to the new one.
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Ball on ball is solved as impacts, outside Bullet's solver: what is left to it is a ball on
    // the cloth or against a cushion, which a few iterations settle.
    info.m_numIterations = 6;
    // The cast of continuous collision ignores hits that close less than this in a step
    // (default 0.04): a small fast body would sink that deep into another.
    world_.getDispatchInfo().m_allowedCcdPenetration = 0.002f;
    world_.afterSolve = [this](float seconds) { resolveImpacts(seconds); };
    world_.afterIntegrate = [this](float seconds) { impacts_.keepApart(seconds); };
    // Bounds are refreshed for moving bodies only: whatever moves a resting or static one goes
    // through place(), which refreshes its bounds there.
    world_.setForceUpdateAllAabbs(false);
    // A body that has barely moved for this long sleeps (seconds; Bullet's default is 2).
    gDeactivationTime = kSleepAfter;
}

BulletBackend::~BulletBackend() {
    for (Collider* c : colliders_) {
        unbuild(*c, false);
        bindingOf(*c).world = nullptr;
    }
    for (Rigidbody* rb : bodies_) bindingOf(*rb).world = nullptr;
}

// ---------------------------------------------------------------- bindings and registration

std::unique_ptr<PhysicsBinding> BulletBackend::bind(Collider& c) {
    return std::make_unique<ColliderBinding>(*this, c);
}

std::unique_ptr<PhysicsBinding> BulletBackend::bind(Rigidbody&) {
    return std::make_unique<RigidbodyBinding>(*this);
}

bool BulletBackend::inWorld(const Collider& c) const {
    return bindingOf(c).inWorld();
}

void BulletBackend::addCollider(Collider& c) {
    ColliderBinding& cb = bindingOf(c);
    if (cb.world) return;
    cb.world = this;
    colliders_.push_back(&c);
    build(c);
}

void BulletBackend::removeCollider(Collider& c) {
    ColliderBinding& cb = bindingOf(c);
    if (cb.world != this) return;
    RigidbodyBinding* body = cb.body;
    detachCollider(c);
    // Another collider of the object may give the body its shape now.
    if (!body || !body->world) return;
    for (Collider* other : colliders_) {
        if (&other->gameObject() != &c.gameObject()) continue;
        rebuild(*other);
        if (body->collider) break;
    }
}

void BulletBackend::detachCollider(Collider& c) {
    ColliderBinding& cb = bindingOf(c);
    if (cb.world != this) return;
    unbuild(c, false);
    cb.world = nullptr;
    std::erase(colliders_, &c);
    forgetPairsOf(c);
}

void BulletBackend::rebuild(Collider& c) {
    if (bindingOf(c).world != this) return;
    unbuild(c, true);
    build(c);
}

void BulletBackend::addRigidbody(Rigidbody& rb) {
    RigidbodyBinding& b = bindingOf(rb);
    if (b.world) return;
    b.world = this;
    bodies_.push_back(&rb);
    for (Collider* c : colliders_) {
        if (&c->gameObject() != &rb.gameObject()) continue;
        rebuild(*c);
        if (b.collider) break;
    }
}

void BulletBackend::removeRigidbody(Rigidbody& rb) {
    RigidbodyBinding& b = bindingOf(rb);
    if (b.world != this) return;
    b.world = nullptr;
    std::erase(bodies_, &rb);
    // Its collider stays, as a static one.
    if (Collider* c = b.collider) rebuild(*c);
    b.waitingVelocity = b.waitingAngularVelocity = btVector3(0, 0, 0);
}

void BulletBackend::detachRigidbody(Rigidbody& rb) {
    RigidbodyBinding& b = bindingOf(rb);
    if (b.world != this) return;
    b.world = nullptr;
    std::erase(bodies_, &rb);
    if (Collider* c = b.collider) unbuild(*c, false);
}

Rigidbody* BulletBackend::bodyFor(Collider& c) const {
    Rigidbody* rb = c.gameObject().getComponent<Rigidbody>();
    // A Rigidbody never enabled has no binding yet.
    if (!rb || !rb->binding() || bindingOf(*rb).world != this) return nullptr;
    const Collider* taken = bindingOf(*rb).collider;
    return !taken || taken == &c ? rb : nullptr;
}

void BulletBackend::build(Collider& c) {
    ColliderBinding& cb = bindingOf(c);
    const Transform& t = c.transform();
    const btVector3 scale = worldScaleOf(t);
    cb.builtScale = scale;
    if (c.shape() == ColliderShape::Sphere) {
        const float r = std::max(static_cast<const SphereCollider&>(c).radius() * t.maxWorldScale(),
                                 kMinExtent);
        cb.shape = std::make_unique<btSphereShape>(r);
        cb.innerRadius = r;
    } else {
        btVector3 half = toBt(static_cast<const BoxCollider&>(c).size() * 0.5f) * scale;
        half.setMax(btVector3(kMinExtent, kMinExtent, kMinExtent));
        auto box = std::make_unique<btBoxShape>(half);
        // Setting the margin keeps the outer extents, so a thin box stays as thin as asked.
        const float smallest = half[half.minAxis()];
        box->setMargin(std::min(kBoxMargin, 0.2f * smallest));
        cb.innerRadius = smallest;
        cb.shape = std::move(box);
    }
    cb.offset = toBt(c.center()) * scale;
    cb.materialId = materialId(c.material().name);

    Rigidbody* rb = bodyFor(c);
    btCollisionObject* object = nullptr;
    if (rb) {
        RigidbodyBinding& b = bindingOf(*rb);
        btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, cb.shape.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.collider = &c;
        cb.body = &b;
        object = b.body.get();
    } else {
        cb.staticObject = std::make_unique<btCollisionObject>();
        cb.staticObject->setCollisionShape(cb.shape.get());
        cb.staticObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object = cb.staticObject.get();
    }
    int flags = object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    const PhysicsMaterial& m = c.material();
    object->setFriction(m.friction);
    object->setRestitution(m.restitution);
    object->setRollingFriction(m.rollingFriction);
    object->setSpinningFriction(m.spinningFriction);
    object->setUserPointer(&cb);
    cb.object = object;

    const btTransform pose = poseOf(t) * btTransform(btQuaternion::getIdentity(), cb.offset);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    cb.seenVersion = t.version();
    if (rb) {
        RigidbodyBinding& b = bindingOf(*rb);
        configureBody(*rb);
        b.body->setLinearVelocity(b.waitingVelocity * b.body->getLinearFactor());
        b.body->setAngularVelocity(b.waitingAngularVelocity * b.body->getAngularFactor());
        world_.addRigidBody(b.body.get(), groupOf(c), maskOf(c));
    } else {
        world_.addCollisionObject(object, groupOf(c), maskOf(c));
    }
}

void BulletBackend::unbuild(Collider& c, bool keepVelocity) {
    ColliderBinding& cb = bindingOf(c);
    if (!cb.object) return;
    if (RigidbodyBinding* b = cb.body) {
        btRigidBody* body = b->body.get();
        b->waitingVelocity = keepVelocity ? body->getLinearVelocity() : btVector3(0, 0, 0);
        b->waitingAngularVelocity = keepVelocity ? body->getAngularVelocity() : btVector3(0, 0, 0);
        world_.removeRigidBody(body);
        b->body.reset();
        b->collider = nullptr;
        cb.body = nullptr;
    } else {
        world_.removeCollisionObject(cb.staticObject.get());
        cb.staticObject.reset();
    }
    cb.object = nullptr;
    cb.shape.reset();
}

void BulletBackend::configureBody(Rigidbody& rb) {
    RigidbodyBinding& b = bindingOf(rb);
    btRigidBody* body = b.body.get();
    if (!body) return;
    const ColliderBinding& cb = bindingOf(*b.collider);
    const bool kinematic = rb.isKinematic();
    int flags = body->getCollisionFlags();
    if (kinematic) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia;
        cb.shape->calculateLocalInertia(rb.mass(), inertia);
        body->setMassProps(rb.mass(), inertia);
    }
    body->updateInertiaTensor();
    // Bullet damps exponentially, v *= (1 - d)^dt; d = 1 - e^-drag makes that v *= e^(-drag dt),
    // the continuous form of the per-second drag the game reads (1 - drag dt per step).
    body->setDamping(1.0f - std::exp(-rb.drag()), 1.0f - std::exp(-rb.angularDrag()));
    const btVector3 linear = linearFactorOf(rb.constraints());
    const btVector3 angular = angularFactorOf(rb.constraints());
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
    // The world's gravity is handed out here, so that a body without gravity keeps none.
    body->setFlags(BT_DISABLE_WORLD_GRAVITY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    body->setGravity(rb.useGravity() && !kinematic ? gravity_ : btVector3(0, 0, 0));
    if (rb.continuousCollision() && !kinematic) {
        // Swept more than a tenth of its size in a step, the shape is cast along its path:
        // contacts are only solved once touching, so whatever the cast lets through sinks in
        // for a step. The cast sphere is a little smaller than the shape, so the clamped pose
        // just overlaps the obstacle and the solver answers the hit in the next step.
        body->setCcdMotionThreshold(0.1f * cb.innerRadius);
        body->setCcdSweptSphereRadius(0.95f * cb.innerRadius);
    } else {
        body->setCcdMotionThreshold(0);
    }
    // Only touching points are solved: the speculative ones within Bullet's breaking distance
    // would bounce a body before it arrives. Touching is up to the gap that rounding makes, not
    // exactly 0: the gap of a body resting on another rounds to either side of 0 from step to
    // step, and a resting body whose contact was dropped for a gap a hair above 0 would fall
    // for a step.
    body->setContactProcessingThreshold(kRoundingGap);
    // A body that has stayed still for a while sleeps: Bullet neither moves nor solves it, which
    // makes a table of balls at rest cheap. Game code polls bodies for motion, so a body sleeps
    // only once it barely moves (its velocities are then zeroed), and everything that could
    // move it wakes it: a velocity, force or teleport set on it, a contact with a moving body,
    // an impact. A kinematic body is moved by hand every frame and never sleeps.
    if (kinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
        body->setSleepingThresholds(kSleepingSpeed, kSleepingSpin);
    }
}

void BulletBackend::refileBody(Rigidbody& rb) {
    if (Collider* c = bindingOf(rb).collider) rebuild(*c);
}

// ---------------------------------------------------------------- motion

Vec3 BulletBackend::velocity(const Rigidbody& rb) const {
    return bindingOf(rb).velocity();
}

Vec3 BulletBackend::angularVelocity(const Rigidbody& rb) const {
    return bindingOf(rb).angularVelocity();
}

void BulletBackend::setVelocity(Rigidbody& rb, Vec3 v, std::uint32_t constraints) {
    bindingOf(rb).setVelocity(v, constraints);
}

void BulletBackend::setAngularVelocity(Rigidbody& rb, Vec3 w, std::uint32_t constraints) {
    bindingOf(rb).setAngularVelocity(w, constraints);
}

void BulletBackend::freezeWaiting(Rigidbody& rb, std::uint32_t constraints) {
    bindingOf(rb).freezeWaiting(constraints);
}

void BulletBackend::addForce(Rigidbody& rb, Vec3 force, ForceMode mode, float kg) {
    bindingOf(rb).addForce(force, mode, kg);
}

void BulletBackend::addTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) {
    bindingOf(rb).addTorque(torque, mode);
}

std::optional<Vec3> BulletBackend::position(const Rigidbody& rb) const {
    return bindingOf(rb).position();
}

// ---------------------------------------------------------------- stepping

bool BulletBackend::scaleChanged(const Collider& c) const {
    const btVector3 now = worldScaleOf(c.transform());
    const btVector3& built = bindingOf(c).builtScale;
    for (int i = 0; i < 3; ++i)
        if (std::abs(now[i] - built[i]) > 1e-5f * std::max(1.0f, std::abs(built[i]))) return true;
    return false;
}

void BulletBackend::place(Collider& c) {
    ColliderBinding& cb = bindingOf(c);
    const btTransform pose =
        poseOf(c.transform()) * btTransform(btQuaternion::getIdentity(), cb.offset);
    btRigidBody* body = cb.body ? cb.body->body.get() : nullptr;
    if (body && !body->isKinematicObject()) {
        // Game code sets a resting body back to the pose it already has, but for rounding;
        // that must not wake it.
        const bool moved = !samePose(body->getWorldTransform(), pose);
        // A teleport: no sweep from the old pose, velocity kept.
        body->setCenterOfMassTransform(pose);
        if (moved) body->activate();
    } else {
        // A kinematic body keeps its last interpolation pose: Bullet derives its velocity from
        // the move, so that it pushes what it sweeps into.
        cb.object->setWorldTransform(pose);
    }
    world_.updateSingleAabb(cb.object);
}

void BulletBackend::pushMovedTransforms() {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        ColliderBinding& cb = bindingOf(c);
        if (!cb.inWorld()) continue;
        const std::uint64_t version = c.transform().version();
        if (version == cb.seenVersion) continue;
        if (scaleChanged(c))
            rebuild(c);
        else
            place(c);
        cb.seenVersion = version;
    }
}

void BulletBackend::step(float seconds) {
    pushMovedTransforms();
    rememberVelocities();
    world_.stepSimulation(seconds, 0, seconds);
    ++steps_;
    writeBackBodies();
}

void BulletBackend::rememberVelocities() {
    for (Rigidbody* rb : bodies_) {
        RigidbodyBinding& b = bindingOf(*rb);
        b.velocityBeforeStep = b.body ? b.body->getLinearVelocity() : btVector3(0, 0, 0);
    }
}

void BulletBackend::writeBackBodies() {
    for (Rigidbody* rb : bodies_) {
        RigidbodyBinding& b = bindingOf(*rb);
        if (!b.body || b.body->isKinematicObject()) continue;
        ColliderBinding& cb = bindingOf(*b.collider);
        const btTransform pose =
            b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -cb.offset);
        Transform& t = rb->transform();
        t.setPosition(toVec3(pose.getOrigin()));
        t.setRotation(toQuat(pose.getRotation()));
        cb.seenVersion = t.version();
    }
}

std::vector<BegunPair> BulletBackend::collectBegunPairs() {
    std::set<std::pair<const Collider*, const Collider*>> now;
    std::vector<BegunPair> begun;
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        // Continuous collision's predictive contacts are gaps that may close, not touches.
        if (world_.isPredictive(m)) continue;
        int deepest = -1;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const float d = m->getContactPoint(j).getDistance();
            if (d <= kTouchDistance &&
                (deepest < 0 || d < m->getContactPoint(deepest).getDistance()))
                deepest = j;
        }
        if (deepest < 0) continue;
        const auto* ba = static_cast<const ColliderBinding*>(m->getBody0()->getUserPointer());
        const auto* bb = static_cast<const ColliderBinding*>(m->getBody1()->getUserPointer());
        if (!ba || !bb || !ba->world || !bb->world) continue;
        const auto key = std::minmax<const Collider*>(ba->owner, bb->owner);
        if (!now.insert(key).second || touching_.contains(key)) continue;

        const btManifoldPoint& p = m->getContactPoint(deepest);
        BegunPair pair;
        pair.a = ba->owner;
        pair.b = bb->owner;
        pair.trigger = !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
        pair.point = toVec3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        pair.normalOnB = toVec3(p.m_normalWorldOnB);
        if (ba->body) pair.velocityA = toVec3(ba->body->velocityBeforeStep);
        if (bb->body) pair.velocityB = toVec3(bb->body->velocityBeforeStep);
        begun.push_back(std::move(pair));
    }
    for (const SphereImpacts::Impact& impact : impacts_.takeImpacts()) {
        const auto* ba = static_cast<const ColliderBinding*>(impact.a->getUserPointer());
        const auto* bb = static_cast<const ColliderBinding*>(impact.b->getUserPointer());
        if (!ba || !bb || !ba->world || !bb->world) continue;
        // An impact within the step has usually parted the pair again by its end, where the
        // manifolds see it.
        const auto key = std::minmax<const Collider*>(ba->owner, bb->owner);
        if (!now.insert(key).second || touching_.contains(key)) continue;
        BegunPair pair;
        pair.a = ba->owner;
        pair.b = bb->owner;
        pair.point = toVec3(impact.point);
        pair.normalOnB = toVec3(impact.normalOnB);
        if (ba->body) pair.velocityA = toVec3(ba->body->velocityBeforeStep);
        if (bb->body) pair.velocityB = toVec3(bb->body->velocityBeforeStep);
        begun.push_back(std::move(pair));
    }
    touching_ = std::move(now);
    return begun;
}

void BulletBackend::forgetPairsOf(const Collider& c) {
    std::erase_if(touching_, [&](const auto& key) { return key.first == &c || key.second == &c; });
}

// ---------------------------------------------------------------- queries

bool BulletBackend::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                            bool hitTriggers, RaycastHit& hit) {
    pushMovedTransforms();
    return WorldQueries(world_).raycast(origin, direction, maxDistance, layerMask, hitTriggers,
                                        hit);
}

std::vector<RaycastHit> BulletBackend::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                  float maxDistance, std::uint32_t layerMask,
                                                  bool hitTriggers, bool all) {
    pushMovedTransforms();
    return WorldQueries(world_).sphereCast(origin, radius, direction, maxDistance, layerMask,
                                           hitTriggers, all);
}

std::vector<Collider*> BulletBackend::overlapSphere(Vec3 center, float radius,
                                                    std::uint32_t layerMask, bool hitTriggers) {
    pushMovedTransforms();
    return WorldQueries(world_).overlapSphere(center, radius, layerMask, hitTriggers);
}

// ---------------------------------------------------------------- layers and materials

void BulletBackend::setLayerMasks(const LayerMasks& masks) {
    std::uint32_t changedRows = 0;
    for (int row = 0; row < kLayerCount; ++row)
        if (masks[std::size_t(row)] != layerMasks_[std::size_t(row)]) changedRows |= 1u << row;
    layerMasks_ = masks;
    if (!changedRows) return;
    // Each broadphase proxy holds a copy of its row, which the pair filter, the queries and
    // continuous collision read. The broadphase tests a pair only when two boxes begin to
    // overlap: a pair it let through stays in its cache, with its contact manifold, and a pair
    // it held back is never tested again while both rest. Filed anew with the new row, a proxy
    // loses its old pairs and is tested against everything it overlaps now.
    for (Collider* c : colliders_) {
        btCollisionObject* object = bindingOf(*c).object;
        if (!object || !((changedRows >> rowOf(*c)) & 1u)) continue;
        object->getBroadphaseHandle()->m_collisionFilterMask = maskOf(*c);
        world_.refreshBroadphaseProxy(object);
    }
}

int BulletBackend::materialId(const std::string& name) {
    auto [it, added] = materialIds_.try_emplace(name, static_cast<int>(materialIds_.size()));
    return it->second;
}

void BulletBackend::setContactMaterial(std::string_view a, std::string_view b, ContactMaterial m) {
    const int idA = materialId(std::string(a));
    const int idB = materialId(std::string(b));
    contactMaterials_[std::minmax(idA, idB)] = m;
}

std::optional<ContactMaterial> BulletBackend::contactMaterial(std::string_view a,
                                                              std::string_view b) const {
    const auto idA = materialIds_.find(a), idB = materialIds_.find(b);
    if (idA == materialIds_.end() || idB == materialIds_.end()) return std::nullopt;
    const ContactMaterial* m = contactMaterial(idA->second, idB->second);
    return m ? std::optional(*m) : std::nullopt;
}

const ContactMaterial* BulletBackend::contactMaterial(int idA, int idB) const {
    const auto it = contactMaterials_.find(std::minmax(idA, idB));
    return it == contactMaterials_.end() ? nullptr : &it->second;
}

void BulletBackend::setGravity(Vec3 g) {
    gravity_ = toBt(g);
    world_.setGravity(gravity_);
    for (Rigidbody* rb : bodies_) configureBody(*rb);
}

Vec3 BulletBackend::gravity() const {
    return toVec3(gravity_);
}

int BulletBackend::groupOf(const Collider& c) const {
    const int layer = c.gameObject().layer();
    if (layer < 0 || layer >= kLayerCount) {
        log_.warning("physics: object '" + c.gameObject().name() + "' has layer " +
                     std::to_string(layer) + " outside 0..31; it collides as layer 0");
        return 1;
    }
    return static_cast<int>(1u << layer);
}

int BulletBackend::maskOf(const Collider& c) const {
    return static_cast<int>(layerMasks_[std::size_t(rowOf(c))]);
}

int BulletBackend::rowOf(const Collider& c) {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

const ContactMaterial* BulletBackend::impactMaterial(const btCollisionObject& a,
                                                    const btCollisionObject& b) const {
    if (a.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE ||
        b.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE ||
        !btRigidBody::upcast(&a) || !btRigidBody::upcast(&b) || !a.hasContactResponse() ||
        !b.hasContactResponse())
        return nullptr;
    const auto* ba = static_cast<const ColliderBinding*>(a.getUserPointer());
    const auto* bb = static_cast<const ColliderBinding*>(b.getUserPointer());
    const btBroadphaseProxy* pa = a.getBroadphaseHandle();
    const btBroadphaseProxy* pb = b.getBroadphaseHandle();
    if (!ba || !bb || !pa || !pb || (pa->m_collisionFilterGroup & pb->m_collisionFilterMask) == 0 ||
        (pb->m_collisionFilterGroup & pa->m_collisionFilterMask) == 0)
        return nullptr;
    const ContactMaterial* m = contactMaterial(ba->materialId, bb->materialId);
    return m && m->impacts ? m : nullptr;
}

void BulletBackend::resolveImpacts(float seconds) {
    const std::vector<btRigidBody*> spheres = impactSpheres();
    // A sleeping sphere an impact sets moving, or one pushed out of another, wakes before the
    // step moves the bodies, so that it moves in this step.
    struct Still {
        btRigidBody* body;
        btVector3 origin;
    };
    std::vector<Still> asleep;
    for (btRigidBody* body : spheres)
        if (!body->isActive()) asleep.push_back({body, body->getWorldTransform().getOrigin()});
    impacts_.resolve(spheres, seconds);
    for (const Still& s : asleep)
        if (s.body->getLinearVelocity().length2() > 0 || s.body->getAngularVelocity().length2() > 0 ||
            s.body->getWorldTransform().getOrigin() != s.origin)
            s.body->activate();
}

std::vector<btRigidBody*> BulletBackend::impactSpheres() const {
    std::vector<btRigidBody*> spheres;
    for (const Rigidbody* rb : bodies_) {
        btRigidBody* body = bindingOf(*rb).body.get();
        if (body && body->isInWorld() &&
            body->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            spheres.push_back(body);
    }
    return spheres;
}

bool BulletBackend::onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                   int, const btCollisionObjectWrapper* w1, int, int) {
    const auto* a = static_cast<const ColliderBinding*>(w0->getCollisionObject()->getUserPointer());
    const auto* b = static_cast<const ColliderBinding*>(w1->getCollisionObject()->getUserPointer());
    if (!a || !b || !a->world) return false;
    const auto& backend = static_cast<const BulletBackend&>(*a->world);
    if (const ContactMaterial* m = backend.contactMaterial(a->materialId, b->materialId)) {
        // The surfaces' relative motion where they meet, as the contact begins.
        const btVector3 zero(0, 0, 0);
        const btRigidBody* ra = btRigidBody::upcast(w0->getCollisionObject());
        const btRigidBody* rb = btRigidBody::upcast(w1->getCollisionObject());
        const btVector3 va =
            ra ? ra->getVelocityInLocalPoint(cp.getPositionWorldOnA() -
                                             ra->getCenterOfMassPosition())
               : zero;
        const btVector3 vb =
            rb ? rb->getVelocityInLocalPoint(cp.getPositionWorldOnB() -
                                             rb->getCenterOfMassPosition())
               : zero;
        const btVector3 relative = va - vb;
        const float closing = std::abs(relative.dot(cp.m_normalWorldOnB));
        const float slip = (relative - cp.m_normalWorldOnB * relative.dot(cp.m_normalWorldOnB)).length();
        cp.m_combinedFriction = m->frictionAt(slip);
        cp.m_combinedRestitution = m->restitutionAt(closing);
        cp.m_combinedRollingFriction = m->rollingFriction;
        cp.m_combinedSpinningFriction = m->spinningFriction;
    }
    return true;
}

}  // namespace platform
