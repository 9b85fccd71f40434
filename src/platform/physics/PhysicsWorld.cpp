/*
 * Checks what scenes and game code hand to the physics, then passes it to the backend, which
 * solves the steps and holds gravity, layer masks and contact materials; the layer names live
 * here. A step runs the solver first and then reports the pairs that began touching to the
 * components of both objects. Those callbacks may destroy or disable what is still to be visited,
 * so colliders and components are held through Ref and fetched again between calls. Colliders and
 * bodies are bound to the backend before it files them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// The layers named in every scene; a scene may name the others.
struct BuiltInLayer {
    int layer;
    std::string_view name;
};
// Layer 3 and layers 6 to 31 are left for a scene to name.
constexpr BuiltInLayer kBuiltInLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};

// Guards both array indexing and the shift by a layer number, which is undefined for 32 or more on
// a 32-bit mask.
bool validLayer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// False has two meanings for the caller, both ending in no hit: bad arguments, which are logged,
// and a distance of zero or less, which is quietly a miss. An infinite distance passes, since only
// NaN is refused.
bool validCast(Log& log, const char* query, Vec3 origin, Vec3 direction, float radius,
               float maxDistance) {
    // The squared length is compared, so directions shorter than about 1e-6 count as zero;
    // normalizing a zero vector would divide by zero.
    if (!finite(origin) || !finite(direction) || glm::dot(direction, direction) < 1e-12f ||
        !std::isfinite(radius) || radius < 0 || std::isnan(maxDistance)) {
        log.warning(std::string("PhysicsWorld.") + query +
                    ": origin and direction must be finite, the direction not zero and the "
                    "radius not negative; no hit");
        return false;
    }
    return maxDistance > 0;
}

// Writes both rows so that the matrix stays symmetric: separating 2 and 5 clears bit 5 in row 2
// and bit 2 in row 5. With a equal to b the same bit is written twice, which does no harm.
void setPair(PhysicsBackend::LayerMasks& masks, int a, int b, bool collide) {
    const auto set = [&](int row, int column) {
        if (collide)
            masks[std::size_t(row)] |= 1u << column;
        else
            masks[std::size_t(row)] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Log& log, std::unique_ptr<PhysicsBackend> backend)
    : log_(log), backend_(std::move(backend)) {
    // Default settings give the backend its gravity and masks, and the layers their built-in
    // names, before a scene applies its own.
    apply(PhysicsSettings{});
}

PhysicsWorld::~PhysicsWorld() = default;

// Replaces the whole configuration instead of adding to it, so no separated layers, materials or
// names carry over from the settings applied before. A bad entry is logged and skipped while the
// rest still takes effect.
void PhysicsWorld::apply(const PhysicsSettings& settings) {
    if (finite(settings.gravity)) {
        backend_->setGravity(settings.gravity);
    } else {
        log_.warning("PhysicsWorld: the scene's gravity must be finite; it has the default");
        backend_->setGravity(PhysicsSettings{}.gravity);
    }

    PhysicsBackend::LayerMasks masks;
    masks.fill(kAllLayers);
    for (const auto& [a, b] : settings.separatedLayers) {
        if (!validLayer(a) || !validLayer(b)) {
            log_.warning("PhysicsWorld: separated layers must be 0..31, got " + std::to_string(a) +
                         " and " + std::to_string(b));
            continue;
        }
        setPair(masks, a, b, false);
    }
    // The finished matrix goes over in one call, so the backend does not have to follow each pair
    // separately.
    backend_->setLayerMasks(masks);

    // Clearing comes first; otherwise pairs that the new settings do not mention would keep their
    // earlier values.
    backend_->clearContactMaterials();
    for (const auto& [a, b, values] : settings.contactMaterials) setContactMaterial(a, b, values);
    nameLayers(settings.layerNames);
}

// Built-in names go in first and earlier entries win over later ones. Given {3, "Ball"}, {5,
// "Ball"} and {6, "Ball"}, the first is taken, the second fails because layer 5 is already "UI",
// and the third fails because layer 3 owns the name.
void PhysicsWorld::nameLayers(const std::vector<PhysicsSettings::NamedLayer>& names) {
    layerNames_ = {};
    for (const BuiltInLayer& l : kBuiltInLayers) layerNames_[std::size_t(l.layer)] = l.name;
    for (const auto& [layer, name] : names) {
        std::string problem;
        // The range test must stay first, as the next branch indexes the array with the layer.
        if (!validLayer(layer) || name.empty())
            problem = "a layer name needs a layer 0..31 and some text";
        else if (!layerNames_[std::size_t(layer)].empty())
            problem = "layer " + std::to_string(layer) + " is named '" +
                      layerNames_[std::size_t(layer)] + "' already";
        else if (const int owner = nameToLayer(name); owner >= 0)
            problem = "the name belongs to layer " + std::to_string(owner) + " already";
        if (problem.empty()) {
            layerNames_[std::size_t(layer)] = name;
        } else {
            log_.warning("PhysicsWorld: cannot name layer " + std::to_string(layer) + " '" + name +
                         "': " + problem);
        }
    }
}

int PhysicsWorld::nameToLayer(std::string_view name) const {
    // Unnamed layers are stored as empty strings, so a search for an empty name would return the
    // first unnamed layer instead of -1.
    if (name.empty()) return -1;
    const auto it = std::find(layerNames_.begin(), layerNames_.end(), name);
    return it == layerNames_.end() ? -1 : static_cast<int>(it - layerNames_.begin());
}

std::string PhysicsWorld::layerToName(int layer) const {
    return validLayer(layer) ? layerNames_[std::size_t(layer)] : "";
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        log_.warning("PhysicsWorld.setLayerCollision: layers must be 0..31, got " +
                     std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // Starts from the backend's current masks, so earlier changes to other pairs survive. The
    // change itself lasts until the next apply.
    PhysicsBackend::LayerMasks masks = backend_->layerMasks();
    setPair(masks, a, b, collide);
    backend_->setLayerMasks(masks);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // The range checks run before the index and shift; an invalid layer simply collides with
    // nothing.
    return validLayer(a) && validLayer(b) && ((backend_->layerMasks()[std::size_t(a)] >> b) & 1u);
}

void PhysicsWorld::setGravity(Vec3 g) {
    if (!finite(g)) {
        log_.warning("PhysicsWorld.setGravity: gravity must be finite; kept the old one");
        return;
    }
    backend_->setGravity(g);
}

Vec3 PhysicsWorld::gravity() const {
    return backend_->gravity();
}

void PhysicsWorld::setContactMaterial(std::string_view a, std::string_view b, ContactMaterial m) {
    const bool finiteValues = std::isfinite(m.friction) && std::isfinite(m.restitution) &&
                              std::isfinite(m.rollingFriction) && std::isfinite(m.spinningFriction);
    // Returning here leaves whatever was registered for the pair untouched.
    if (!finiteValues || m.friction < 0 || m.restitution < 0 || m.rollingFriction < 0 ||
        m.spinningFriction < 0) {
        log_.warning("PhysicsWorld.setContactMaterial: values for '" + std::string(a) + "' and '" +
                     std::string(b) + "' must be finite and not negative");
        return;
    }
    backend_->setContactMaterial(a, b, m);
}

std::optional<ContactMaterial> PhysicsWorld::contactMaterial(std::string_view a,
                                                             std::string_view b) const {
    return backend_->contactMaterial(a, b);
}

void PhysicsWorld::step(float seconds) {
    // The backend needs a positive time, so anything else is dropped silently: no solving and no
    // reports.
    if (!std::isfinite(seconds) || seconds <= 0) return;
    backend_->step(seconds);
    deliverBegunPairs();
}

long PhysicsWorld::stepCount() const {
    return backend_->stepCount();
}

// Runs once the solver step is over, so callbacks that change the world do not do so in the middle
// of solving.
void PhysicsWorld::deliverBegunPairs() {
    const std::vector<BegunPair> pairs = backend_->collectBegunPairs();
    for (const BegunPair& p : pairs) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        // An earlier report may have taken either collider out of the world.
        if (!a || !b || !backend_->inWorld(*a) || !backend_->inWorld(*b)) continue;
        if (p.trigger) {
            sendTrigger(a->gameObject(), *b);
            // The first callback may have destroyed either collider, so both are fetched again
            // before the second object is told.
            if ((a = p.a.get()) && (b = p.b.get())) sendTrigger(b->gameObject(), *a);
            continue;
        }
        Collision toA;
        toA.gameObject = &b->gameObject();
        toA.collider = b;
        toA.rigidbody = b->attachedRigidbody();
        // Each side sees the partner's motion relative to its own. With a at rest and b moving at
        // (0, -3, 0), a is told (0, -3, 0) and b is told (0, 3, 0).
        toA.relativeVelocity = p.velocityB - p.velocityA;
        toA.point = p.point;
        // The backend's normal points from b to a, which is already partner to receiver for a; b
        // needs it negated.
        toA.normal = p.normalOnB;
        Collision toB;
        toB.gameObject = &a->gameObject();
        toB.collider = a;
        toB.rigidbody = a->attachedRigidbody();
        toB.relativeVelocity = -toA.relativeVelocity;
        toB.point = toA.point;
        toB.normal = -toA.normal;
        // Both reports are filled in before this first send, while the two colliders are known to
        // exist.
        sendCollision(a->gameObject(), toA);
        if ((a = p.a.get()) && (b = p.b.get())) sendCollision(b->gameObject(), toB);
    }
}

void PhysicsWorld::sendCollision(GameObject& receiver, const Collision& collision) {
    // A callback may add or remove components, which could invalidate iteration over the object's
    // own list. The copy is walked instead, skipping components that are gone or not running; ones
    // added meanwhile do not hear of this contact.
    std::vector<Ref<Component>> targets;
    for (const auto& c : receiver.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets)
        if (Component* c = ref.get(); c && c->running_) c->onCollisionEnter(collision);
}

void PhysicsWorld::sendTrigger(GameObject& receiver, Collider& other) {
    // The partner itself may be destroyed by one of the receivers, after which the remaining
    // components are not called, as there is no collider left to pass.
    const Ref<Collider> partner(&other);
    std::vector<Ref<Component>> targets;
    for (const auto& c : receiver.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Collider* o = partner.get();
        if (!o) return;
        if (Component* c = ref.get(); c && c->running_) c->onTriggerEnter(*o);
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers) const {
    if (!validCast(log_, "raycast", ray.origin, ray.direction, 0, maxDistance)) return false;
    // The backend expects a unit direction. Normalizing also keeps maxDistance in world units: a
    // direction of (0, 0, 5) with distance 10 reaches 10 units, not 50.
    return backend_->raycast(ray.origin, glm::normalize(ray.direction), maxDistance, layerMask,
                             hitTriggers, hit);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, bool hitTriggers) const {
    if (!validCast(log_, "sphereCast", origin, direction, radius, maxDistance)) return false;
    const std::vector<RaycastHit> hits = backend_->sphereCast(
        origin, radius, glm::normalize(direction), maxDistance, layerMask, hitTriggers, false);
    // On a miss the caller's hit is left as it was.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    bool hitTriggers) const {
    if (!validCast(log_, "sphereCastAll", origin, direction, radius, maxDistance)) return {};
    // The last argument asks for the first hit on every collider along the way, nearest first,
    // rather than a single hit.
    return backend_->sphereCast(origin, radius, glm::normalize(direction), maxDistance, layerMask,
                                hitTriggers, true);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   bool hitTriggers) const {
    if (!finite(center) || !std::isfinite(radius) || radius < 0) {
        log_.warning("PhysicsWorld.overlapSphere: centre must be finite and radius not negative");
        return {};
    }
    return backend_->overlapSphere(center, radius, layerMask, hitTriggers);
}

bool PhysicsWorld::checkSphere(Vec3 center, float radius, std::uint32_t layerMask,
                               bool hitTriggers) const {
    // Bad arguments give false here, with the warning naming overlapSphere.
    return !overlapSphere(center, radius, layerMask, hitTriggers).empty();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
    // The binding outlives removal from the world, so a collider enabled again reuses the one it
    // has.
    if (!c.binding_) c.binding_ = backend_->bind(c);
    backend_->addCollider(c);
}

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
    bind(rb);
    backend_->addRigidbody(rb);
}

// Kept apart from addRigidbody so that a body can be bound without being registered; the backend
// handles the motion of a bound Rigidbody even when it has no solver body. Repeated calls keep the
// existing binding.
void PhysicsWorld::bind(Rigidbody& rb) {
    if (!rb.binding_) rb.binding_ = backend_->bind(rb);
}

}  // namespace platform
