#pragma once
// What there is to draw in the loaded scenes, found from the objects' components and names and
// kept between frames: balls (sphere colliders the ball look accepts), table boxes (box
// colliders that are not triggers) and the table's layout derived from them, the cue model
// (the object named "CueModel"), line renderers, plain mesh renderers and the cameras.
// Looked up again only when objects or components come or go; everything is held by weak
// references, so a destroyed object simply stops being drawn. Needs no GL.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/render/BallLook.h"
#include "platform/math/Bounds.h"
#include "platform/math/Math.h"
#include "platform/runtime/Ref.h"

namespace platform {

class BoxCollider;
class Camera;
class Engine;
class GameObject;
class LineRenderer;
class MeshRenderer;
class Scene;
class SphereCollider;

class SceneDrawList {
public:
    // How a table box is shaded.
    enum class Surface { Cloth = 0, Cushion = 1, Wood = 2, Rail = 3 };
    // Answers whether an object with a sphere collider is a ball to draw, and how it looks.
    using BallLookFn = std::function<std::optional<BallLook>(const GameObject&)>;

    struct Ball {
        Ref<GameObject> object;
        Ref<SphereCollider> collider;
        Ref<MeshRenderer> renderer;
        BallLook look;
    };
    struct Box {
        Ref<GameObject> object;
        Ref<BoxCollider> collider;
        Ref<MeshRenderer> renderer;
        Surface surface = Surface::Wood;
    };
    // A mesh renderer drawn as a plain shape (no collider look applies).
    struct Shape {
        Ref<GameObject> object;
        Ref<MeshRenderer> renderer;
    };
    // The table as the renderer shades it, in world units; xz rectangles as min and max.
    struct TableLayout {
        bool hasCloth = false;
        // Height of the cloth's surface (where the shadows fall).
        float clothTop = 0;
        // The playing field inside the cushion noses, when there are cushions.
        bool hasField = false;
        Vec2 fieldMin{0}, fieldMax{0};
        // Wooden rails from the cushions' backs out to the cloth bed's edge, up to the top of
        // the cushions; present with both a cloth and cushions.
        bool hasRails = false;
        Vec2 railInnerMin{0}, railInnerMax{0}, railOuterMin{0}, railOuterMax{0};
        float railTop = 0;
        // Pocket holes: centre (x, z) and radius, one per pocket marker.
        std::vector<Vec3> pockets;
    };

    // Brings the list up to date with the engine's loaded scenes; true when it was looked up
    // again (the static table may then have changed too).
    bool refresh(Engine& engine, const BallLookFn& look);
    // True when a table box moved since the last call (its geometry must be rebuilt).
    bool tableMoved();

    const std::vector<Ball>& balls() const { return balls_; }
    const std::vector<Box>& boxes() const { return boxes_; }
    const std::vector<Shape>& shapes() const { return shapes_; }
    const std::vector<Ref<LineRenderer>>& lines() const { return lines_; }
    GameObject* cueModel() const { return cueModel_.get(); }
    const TableLayout& table() const { return table_; }
    // Enabled cameras on active objects, lowest depth first.
    std::vector<Camera*> cameras() const;

    // Whether a box is drawn this frame (active, and its mesh renderer, if any, enabled).
    static bool visible(const GameObject* object, const MeshRenderer* renderer);
    // The table shading a box gets from its mesh renderer's material or its name.
    static Surface surfaceFor(const GameObject& object, const MeshRenderer* renderer);

    // Radius of a pocket hole, world units: a little over two ball radii.
    static constexpr float kPocketRadius = 0.27f;

private:
    struct SceneKey {
        const Scene* scene = nullptr;
        Ref<GameObject> first;
        std::size_t objects = 0, components = 0;
        bool operator==(const SceneKey& o) const {
            return scene == o.scene && first == o.first && objects == o.objects &&
                   components == o.components;
        }
    };
    static SceneKey keyOf(const Scene& scene);
    void gather(const Scene& scene, const BallLookFn& look);
    void computeLayout();
    std::uint64_t tableVersion() const;

    SceneKey keys_[2];
    std::vector<Ball> balls_;
    std::vector<Box> boxes_;
    std::vector<Shape> shapes_;
    std::vector<Ref<LineRenderer>> lines_;
    std::vector<Ref<Camera>> cameras_;
    Ref<GameObject> cueModel_;
    TableLayout table_;
    std::uint64_t tableVersion_ = 0;
};

}  // namespace platform
