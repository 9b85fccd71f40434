/*
 * Runs the physics world on top of Bullet: scene settings, stepping, contact reports and spatial
 * queries. A step hands moved transforms to Bullet, simulates, writes the bodies back and only
 * then reports the pairs that began. The casts share one path: check the arguments, push moved
 * transforms, shorten the cast, leave out what the start already touches, and let a callback with
 * a QueryFilter collect hits. Results lead back to colliders through the ColliderBinding kept as
 * each Bullet object's user pointer.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderBinding.h"
#include "platform/physics/bullet/PhysicsWorldImpl.h"
#include "platform/physics/bullet/RigidbodyBinding.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// The layers named in every scene; a scene may name the others.
struct BuiltInLayer {
    int layer;
    std::string_view name;
};
constexpr BuiltInLayer kBuiltInLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};

// A ray starting this close to a collider (world units) starts inside it.
constexpr float kRayStartProbe = 1e-4f;

// Callers test this before they index layerNames_ or change a pair of layer masks, so it has to
// come first in any combined condition.
bool validLayer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What a query may report: colliders on a layer of the mask, triggers only when asked for, and
// none of those the query starts inside.
struct QueryFilter {
    std::uint32_t layerMask = kAllLayers;
    bool hitTriggers = false;
    std::vector<const btCollisionObject*> excluded;

    bool accepts(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Hits are turned into colliders through the user pointer, so an object without one could
        // not be reported.
        if (!o->getUserPointer()) return false;
        // The broadphase group serves as the object's layer bits: a mask of 1 << 5 lets through
        // only objects whose group has bit 5 set.
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0)
            return false;
        // An object without contact response counts as a trigger here.
        if (!hitTriggers && !o->hasContactResponse()) return false;
        return std::find(excluded.begin(), excluded.end(), o) == excluded.end();
    }
};

// Every collider that really overlaps a probe sphere (Bullet also hands over points that are
// merely near).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& probe, const QueryFilter& filter)
        : probe(&probe), filter(&filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter->accepts(proxy); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap; surfaces that just touch, at distance 0, count as
        // overlapping.
        if (cp.getDistance() > 0) return 0;
        // The probe may arrive as either of the two objects, so the find is whichever one it is
        // not.
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        // Each contact point is reported separately; a box touching the probe at four points is
        // still listed once.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }

    const btCollisionObject* probe;
    const QueryFilter* filter;
    std::vector<const btCollisionObject*> found;
};

// Keeps the nearest hit. Filtering happens in needsCollision, before the shape is tested, so a
// rejected object never shortens the ray and cannot hide an accepted collider behind it.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestRayResultCallback(from, to), filter(&filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter->accepts(proxy); }

    const QueryFilter* filter;
};

// The first hit of a sphere sweep, or the first hit on every collider along it.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        const btCollisionObject* object;
        float fraction;
        btVector3 point;
        btVector3 normal;
    };

    SweepCallback(const QueryFilter& filter, bool all) : filter(&filter), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter->accepts(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For sweeps Bullet hands the hit point over in world space despite the field's name.
        const Hit hit{r.m_hitCollisionObject, r.m_hitFraction, r.m_hitPointLocal, normal};
        // In first-hit mode the lowered fraction makes Bullet ignore anything farther, so a later
        // result is always nearer and may replace the single stored hit.
        if (!all) {
            hits.assign(1, hit);
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
        // One collider can be reported several times. Only its nearest hit stays: fractions 0.6
        // and then 0.4 for the same object leave one entry at 0.4.
        auto it = std::find_if(hits.begin(), hits.end(),
                               [&](const Hit& h) { return h.object == hit.object; });
        if (it == hits.end())
            hits.push_back(hit);
        else if (hit.fraction < it->fraction)
            *it = hit;
        // The closest fraction stays 1 so that Bullet examines every collider on the way.
        return m_closestHitFraction;
    }

    const QueryFilter* filter;
    bool all;
    std::vector<Hit> hits;
};

// Collects what a sphere touches without adding anything to the world. The shape is declared
// before the probe because the probe only points to it, so the shape has to live longer.
std::vector<const btCollisionObject*> overlapping(PhysicsWorldImpl& w, const btVector3& center,
                                                  float radius, const QueryFilter& filter) {
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    OverlapCallback callback(probe, filter);
    w.world.contactTest(&probe, callback);
    return std::move(callback.found);
}

// Bullet's casts lose precision over long distances; nothing lies beyond the world's bounds,
// so a cast need not go further than out of them.
float castLength(PhysicsWorldImpl& w, const btVector3& origin, float maxDistance, float radius) {
    const btCollisionObjectArray& objects = w.world.getCollisionObjectArray();
    // The corners start inside out, so the first box found sets both of them.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    for (int i = 0; i < objects.size(); ++i) {
        const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        // An object without a broadphase proxy has no box to measure.
        if (!proxy) continue;
        lo.setMin(proxy->m_aabbMin);
        hi.setMax(proxy->m_aabbMax);
        any = true;
    }
    // A length of 0 tells the callers that there is nothing to hit, and they return before
    // casting.
    if (!any) return 0;
    // Takes the farther face on each axis, then the diagonal, which covers every direction. From
    // the origin with bounds (-3, 0, 0) to (1, 4, 0) the reach is (3, 4, 0), length 5; with radius
    // 0.5 and the spare unit the cast is 6.5 long, even if maxDistance is infinite.
    btVector3 reach;
    for (int i = 0; i < 3; ++i)
        reach[i] = std::max(std::abs(origin[i] - lo[i]), std::abs(hi[i] - origin[i]));
    return std::min(maxDistance, reach.length() + radius + 1.0f);
}

// An infinite maxDistance is allowed, since castLength cuts it down, but NaN is refused. A
// direction shorter than about 1e-6 counts as zero because the limit applies to its squared
// length. A maxDistance of zero or less is a plain miss and logs nothing.
bool validCast(Log& log, const char* query, Vec3 origin, Vec3 direction, float radius,
               float maxDistance) {
    if (!finite(origin) || !finite(direction) || glm::dot(direction, direction) < 1e-12f ||
        !std::isfinite(radius) || radius < 0 || std::isnan(maxDistance)) {
        log.warning(std::string("PhysicsWorld.") + query +
                    ": origin and direction must be finite, the direction not zero and the "
                    "radius not negative; no hit");
        return false;
    }
    return maxDistance > 0;
}

// Expects an object that passed QueryFilter, which guarantees the user pointer read here. A zero
// normal is handed on unchanged, because normalizing it would divide by zero.
void fill(RaycastHit& hit, const btCollisionObject* object, const btVector3& point,
          const btVector3& normal, float distance) {
    Collider* c = static_cast<const ColliderBinding*>(object->getUserPointer())->owner;
    hit.collider = c;
    hit.gameObject = &c->gameObject();
    hit.rigidbody = c->attachedRigidbody();
    hit.point = toVec3(point);
    hit.normal = toVec3(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
}

}  // namespace

// Applying default settings at once gives the world its gravity, layer masks and built-in layer
// names before any scene declares its own.
PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<PhysicsWorldImpl>(log)) {
    apply(PhysicsSettings{});
}

PhysicsWorld::~PhysicsWorld() = default;

// Replaces the previous declaration instead of adding to it: masks start full again, pair
// materials are cleared and layer names are reset. Changes made at run time with setGravity,
// setLayerCollision or setContactMaterial therefore end here. A bad entry is logged and the rest
// still applies.
void PhysicsWorld::apply(const PhysicsSettings& settings) {
    if (finite(settings.gravity)) {
        impl_->setGravity(toBt(settings.gravity));
    } else {
        impl_->log.warning("PhysicsWorld: the scene's gravity must be finite; it has the default");
        impl_->setGravity(toBt(PhysicsSettings{}.gravity));
    }

    PhysicsWorldImpl::LayerMasks masks;
    masks.fill(kAllLayers);
    for (const auto& [a, b] : settings.separatedLayers) {
        if (!validLayer(a) || !validLayer(b)) {
            impl_->log.warning("PhysicsWorld: separated layers must be 0..31, got " +
                               std::to_string(a) + " and " + std::to_string(b));
            continue;
        }
        PhysicsWorldImpl::setPair(masks, a, b, false);
    }
    impl_->setLayerMasks(masks);

    impl_->contactMaterials.clear();
    // A pair listed twice keeps the later values, since each call overwrites the entry for that
    // pair.
    for (const auto& [a, b, values] : settings.contactMaterials) setContactMaterial(a, b, values);
    nameLayers(settings.layerNames);
}

// Built-in names go in first so that a scene cannot take them over. After them the first claim
// wins: given {3, "Ball"}, {3, "Wall"}, {6, "Ball"}, only the first is accepted, as the second
// finds layer 3 named and the third finds the name in use.
void PhysicsWorld::nameLayers(const std::vector<PhysicsSettings::NamedLayer>& names) {
    layerNames_ = {};
    for (const BuiltInLayer& l : kBuiltInLayers) layerNames_[l.layer] = l.name;
    for (const auto& [layer, name] : names) {
        std::string problem;
        // The range check must stay first, because the next condition indexes layerNames_ with
        // this layer.
        if (!validLayer(layer) || name.empty())
            problem = "a layer name needs a layer 0..31 and some text";
        else if (!layerNames_[layer].empty())
            problem =
                "layer " + std::to_string(layer) + " is named '" + layerNames_[layer] + "' already";
        else if (const int owner = nameToLayer(name); owner >= 0)
            problem = "the name belongs to layer " + std::to_string(owner) + " already";
        if (problem.empty()) {
            layerNames_[layer] = name;
        } else {
            impl_->log.warning("PhysicsWorld: cannot name layer " + std::to_string(layer) + " '" +
                               name + "': " + problem);
        }
    }
}

int PhysicsWorld::nameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // unnamed layer instead of giving -1.
    if (name.empty()) return -1;
    const auto it = std::find(layerNames_.begin(), layerNames_.end(), name);
    return it == layerNames_.end() ? -1 : static_cast<int>(it - layerNames_.begin());
}

std::string PhysicsWorld::layerToName(int layer) const {
    return validLayer(layer) ? layerNames_[layer] : "";
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        impl_->log.warning("PhysicsWorld.setLayerCollision: layers must be 0..31, got " +
                           std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // Edits a copy of the masks and hands the whole set over through setLayerMasks, the same way
    // apply does.
    PhysicsWorldImpl::LayerMasks masks = impl_->layerMasks;
    PhysicsWorldImpl::setPair(masks, a, b, collide);
    impl_->setLayerMasks(masks);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // A layer outside 0..31 answers false without a warning.
    return validLayer(a) && validLayer(b) && impl_->layersCollide(a, b);
}

void PhysicsWorld::setGravity(Vec3 g) {
    if (!finite(g)) {
        impl_->log.warning("PhysicsWorld.setGravity: gravity must be finite; kept the old one");
        return;
    }
    impl_->setGravity(toBt(g));
}

Vec3 PhysicsWorld::gravity() const {
    return toVec3(impl_->gravity);
}

void PhysicsWorld::setContactMaterial(std::string_view a, std::string_view b, ContactMaterial m) {
    const bool finiteValues = std::isfinite(m.friction) && std::isfinite(m.restitution) &&
                              std::isfinite(m.rollingFriction) && std::isfinite(m.spinningFriction);
    if (!finiteValues || m.friction < 0 || m.restitution < 0 || m.rollingFriction < 0 ||
        m.spinningFriction < 0) {
        impl_->log.warning("PhysicsWorld.setContactMaterial: values for '" + std::string(a) +
                           "' and '" + std::string(b) + "' must be finite and not negative");
        // Refused values leave any earlier entry for the pair in place.
        return;
    }
    const int idA = impl_->materialId(std::string(a));
    const int idB = impl_->materialId(std::string(b));
    // The smaller id goes first, so the order of the names does not matter: ids 7 and 2 and ids 2
    // and 7 share the key (2, 7).
    impl_->contactMaterials[std::minmax(idA, idB)] = m;
}

std::optional<ContactMaterial> PhysicsWorld::contactMaterial(std::string_view a,
                                                             std::string_view b) const {
    // Uses find so that asking about an unknown material name does not register it.
    const auto idA = impl_->materialIds.find(a), idB = impl_->materialIds.find(b);
    if (idA == impl_->materialIds.end() || idB == impl_->materialIds.end()) return std::nullopt;
    const ContactMaterial* m = impl_->contactMaterial(idA->second, idB->second);
    return m ? std::optional(*m) : std::nullopt;
}

void PhysicsWorld::step(float dt) {
    // A refused dt changes nothing: no transforms are pushed, no contacts are reported and the
    // step count stays.
    if (!std::isfinite(dt) || dt <= 0) return;
    PhysicsWorldImpl& w = *impl_;
    w.pushMovedTransforms();
    // Must come before the simulation, whose impulses change the velocities.
    w.rememberVelocities();
    // With zero substeps allowed, Bullet advances once by dt itself instead of saving up time for
    // fixed steps.
    w.world.stepSimulation(dt, 0, dt);
    ++w.steps;
    w.writeBackBodies();
    // Comes last because the handlers run arbitrary component code, which should see the bodies'
    // new transforms and may take colliders out of the world.
    deliverBegunPairs();
}

long PhysicsWorld::stepCount() const {
    return impl_->steps;
}

void PhysicsWorld::deliverBegunPairs() {
    // The pairs are gathered into a local list before any handler runs, so a handler that changes
    // the world does not disturb this loop.
    const std::vector<PhysicsWorldImpl::BegunPair> pairs = impl_->collectBegunPairs();
    for (const PhysicsWorldImpl::BegunPair& p : pairs) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        // An earlier report may have taken either collider out of the world.
        if (!a || !b || !a->binding()->inWorld() || !b->binding()->inWorld()) continue;
        if (p.trigger) {
            sendTrigger(a->gameObject(), *b);
            // The first report may have destroyed either collider, so both references are read
            // again before the other side is told.
            if ((a = p.a.get()) && (b = p.b.get())) sendTrigger(b->gameObject(), *a);
            continue;
        }
        Collision toA;
        toA.gameObject = &b->gameObject();
        toA.collider = b;
        toA.rigidbody = b->attachedRigidbody();
        // Partner minus receiver: if A moves at +3 along x and B rests, A is told -3 and B is told
        // +3.
        toA.relativeVelocity = toVec3(p.velocityB - p.velocityA);
        toA.point = toVec3(p.point);
        // Bullet's normal on B points towards A, which is already from partner to receiver for A;
        // B gets it reversed.
        toA.normal = toVec3(p.normalOnB);
        // The report for B is filled in before A's handlers run, while both colliders are known to
        // exist.
        Collision toB;
        toB.gameObject = &a->gameObject();
        toB.collider = a;
        toB.rigidbody = a->attachedRigidbody();
        toB.relativeVelocity = -toA.relativeVelocity;
        toB.point = toA.point;
        toB.normal = -toA.normal;
        sendCollision(a->gameObject(), toA);
        if ((a = p.a.get()) && (b = p.b.get())) sendCollision(b->gameObject(), toB);
    }
}

void PhysicsWorld::sendCollision(GameObject& receiver, const Collision& collision) {
    // Works on a list of references because a handler may add or remove components. Those added
    // meanwhile miss this report, destroyed ones read as null, and those not running are skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& c : receiver.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets)
        if (Component* c = ref.get(); c && c->running_) c->onCollisionEnter(collision);
}

void PhysicsWorld::sendTrigger(GameObject& receiver, Collider& other) {
    const Ref<Collider> partner(&other);
    std::vector<Ref<Component>> targets;
    for (const auto& c : receiver.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        // Read again for every component: once a handler has destroyed the partner, the remaining
        // components hear nothing about it.
        Collider* o = partner.get();
        if (!o) return;
        if (Component* c = ref.get(); c && c->running_) c->onTriggerEnter(*o);
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) const {
    PhysicsWorldImpl& w = *impl_;
    if (!validCast(w.log, "raycast", ray.origin, ray.direction, 0, maxDistance)) return false;
    // Objects moved since the last step would otherwise be tested at their old place.
    w.pushMovedTransforms();
    const btVector3 from = toBt(ray.origin);
    // Unit length makes the hit fraction times the cast length a distance in world units: fraction
    // 0.25 of a cast of 40 is 10.
    const btVector3 dir = toBt(glm::normalize(ray.direction));
    const float length = castLength(w, from, maxDistance, 0);
    if (length <= 0) return false;
    QueryFilter filter{layerMask, hitTriggers, {}};
    // Gathers everything around the start, on all layers and with triggers; the caller's mask and
    // trigger choice still decide among the rest.
    filter.excluded = overlapping(w, from, kRayStartProbe, QueryFilter{kAllLayers, true, {}});
    const btVector3 to = from + dir * length;
    RayCallback callback(from, to, filter);
    w.world.rayTest(from, to, callback);
    // On a miss `hit` keeps whatever the caller had in it.
    if (!callback.hasHit()) return false;
    fill(hit, callback.m_collisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
         callback.m_closestHitFraction * length);
    return true;
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, bool hitTriggers) const {
    PhysicsWorldImpl& w = *impl_;
    if (!validCast(w.log, "sphereCast", origin, direction, radius, maxDistance)) return false;
    w.pushMovedTransforms();
    const btVector3 from = toBt(origin);
    const btVector3 dir = toBt(glm::normalize(direction));
    const float length = castLength(w, from, maxDistance, radius);
    if (length <= 0) return false;
    QueryFilter filter{layerMask, hitTriggers, {}};
    // Leaves out every collider the sphere touches at its start, so the cast reports only what it
    // meets on the way.
    filter.excluded = overlapping(w, from, radius, QueryFilter{kAllLayers, true, {}});
    // A radius of 0 is swept as a tiny sphere instead of a point.
    btSphereShape shape(std::max(radius, kRayStartProbe));
    SweepCallback callback(filter, false);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), from + dir * length);
    w.world.convexSweepTest(&shape, start, end, callback);
    if (callback.hits.empty()) return false;
    const SweepCallback::Hit& h = callback.hits.front();
    // The distance is how far the centre travels, not how far away the hit point lies: radius 0.5
    // towards a wall 10 away gives about 9.5.
    fill(hit, h.object, h.point, h.normal, h.fraction * length);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    bool hitTriggers) const {
    std::vector<RaycastHit> out;
    PhysicsWorldImpl& w = *impl_;
    if (!validCast(w.log, "sphereCastAll", origin, direction, radius, maxDistance)) return out;
    w.pushMovedTransforms();
    const btVector3 from = toBt(origin);
    const btVector3 dir = toBt(glm::normalize(direction));
    const float length = castLength(w, from, maxDistance, radius);
    if (length <= 0) return out;
    QueryFilter filter{layerMask, hitTriggers, {}};
    filter.excluded = overlapping(w, from, radius, QueryFilter{kAllLayers, true, {}});
    btSphereShape shape(std::max(radius, kRayStartProbe));
    // Collecting all hits yields at most one per collider, at its nearest fraction.
    SweepCallback callback(filter, true);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), from + dir * length);
    w.world.convexSweepTest(&shape, start, end, callback);
    // Bullet reports colliders in no promised order, so they are sorted from nearest to farthest.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    for (const SweepCallback::Hit& h : callback.hits) {
        RaycastHit hit;
        fill(hit, h.object, h.point, h.normal, h.fraction * length);
        out.push_back(hit);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   bool hitTriggers) const {
    std::vector<Collider*> out;
    PhysicsWorldImpl& w = *impl_;
    if (!finite(center) || !std::isfinite(radius) || radius < 0) {
        w.log.warning("PhysicsWorld.overlapSphere: centre must be finite and radius not negative");
        return out;
    }
    w.pushMovedTransforms();
    // Nothing is excluded here, since what the sphere touches is the answer itself.
    const QueryFilter filter{layerMask, hitTriggers, {}};
    for (const btCollisionObject* o :
         overlapping(w, toBt(center), std::max(radius, kRayStartProbe), filter))
        out.push_back(static_cast<const ColliderBinding*>(o->getUserPointer())->owner);
    return out;
}

bool PhysicsWorld::checkSphere(Vec3 center, float radius, std::uint32_t layerMask,
                               bool hitTriggers) const {
    // Builds the full overlap list, so bad arguments are logged under overlapSphere's name and
    // give false.
    return !overlapSphere(center, radius, layerMask, hitTriggers).empty();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
    impl_->addCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    impl_->removeCollider(c);
}

// Collider calls removeCollider and rebuild on its binding's world directly, so work added to this
// forwarder or the one above would not run on that path.
void PhysicsWorld::rebuildBody(Collider& c) {
    impl_->rebuild(c);
}

}  // namespace platform
