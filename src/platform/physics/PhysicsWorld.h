#pragma once
// The physics world of the running game: bodies of every loaded scene, the layer collision
// matrix, contact and trigger reports, and ray, sphere-cast and overlap queries. It checks what
// game code asks and leaves the solving to the backend the engine gave it.
// Layers are collision groups: a pair of colliders meets when the matrix allows their layers.
// The matrix, gravity, contact materials and layer names are the active scene's.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Ray.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class GameObject;
class Log;
class PhysicsBackend;
class Rigidbody;
struct Collision;

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld(Log& log, std::unique_ptr<PhysicsBackend> backend);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Puts the world on a scene's settings in place of whatever was set before; a bad entry
    // gets an error line and leaves that part at the runtime's default.
    void apply(const PhysicsSettings& settings);

    // Layer names: the built-in 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
    // 5 "UI", and those the active scene gave; other indexes are unnamed. -1 for an unknown name.
    int nameToLayer(std::string_view name) const;
    std::string layerToName(int layer) const;

    // These change the active scene's settings until the next scene becomes active.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    void setGravity(Vec3 g);
    Vec3 gravity() const;
    void setContactMaterial(std::string_view a, std::string_view b, ContactMaterial m);
    // The values registered for the pair, in either order; none when the two bodies' own values
    // combine.
    std::optional<ContactMaterial> contactMaterial(std::string_view a, std::string_view b) const;

    // One fixed step of `seconds` of simulated time, as the engine runs it: moved transforms
    // into bodies, solver step, bodies back into transforms, then contact-begin and
    // trigger-enter reports to both objects. A step that is not a positive time does nothing.
    void step(float seconds);
    long stepCount() const;

    // Queries skip triggers unless `hitTriggers` is set, and skip colliders that already
    // overlap the start of the ray or sphere (a cast from a sphere's centre never hits that
    // sphere).
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e6f,
                 std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                    float maxDistance = 1e6f, std::uint32_t layerMask = kAllLayers,
                    bool hitTriggers = false) const;
    // Every collider the sphere touches along the way, nearest first.
    std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                          float maxDistance = 1e6f,
                                          std::uint32_t layerMask = kAllLayers,
                                          bool hitTriggers = false) const;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                         std::uint32_t layerMask = kAllLayers,
                                         bool hitTriggers = false) const;
    bool checkSphere(Vec3 center, float radius, std::uint32_t layerMask = kAllLayers,
                     bool hitTriggers = false) const;

    // Registration by Collider and Rigidbody, which first get the backend's binding.
    void addCollider(Collider& c);
    void addRigidbody(Rigidbody& rb);
    // Gives the body the backend's binding, which holds its motion until it has a solver body.
    void bind(Rigidbody& rb);

private:
    // Contact-begin and trigger-enter reports of the last step, to both objects of each pair.
    void deliverBegunPairs();
    static void sendCollision(GameObject& receiver, const Collision& collision);
    static void sendTrigger(GameObject& receiver, Collider& other);
    void nameLayers(const std::vector<PhysicsSettings::NamedLayer>& names);

    Log& log_;
    std::unique_ptr<PhysicsBackend> backend_;
    std::array<std::string, kLayerCount> layerNames_;
};

}  // namespace platform
