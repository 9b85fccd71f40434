#pragma once
// What there is to draw in the loaded scenes, found from the objects' components and kept
// between frames: mesh renderers, line renderers and cameras, in the scenes' order (the active
// scene's, then the persistent one's). Looked up again only when objects or components come or
// go; everything is held by weak references, so a destroyed object simply stops being drawn.
// Needs no GL.

#include <cstddef>
#include <vector>

#include "platform/runtime/Ref.h"

namespace platform {

class Camera;
class Engine;
class GameObject;
class LineRenderer;
class MeshRenderer;
class Scene;

class SceneDrawList {
public:
    // Brings the list up to date with the engine's loaded scenes; true when it was looked up
    // again.
    bool refresh(Engine& engine);

    const std::vector<Ref<MeshRenderer>>& meshes() const { return meshes_; }
    const std::vector<Ref<LineRenderer>>& lines() const { return lines_; }
    // Enabled cameras on active objects, lowest depth first.
    std::vector<Camera*> cameras() const;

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
    void gather(const Scene& scene);

    SceneKey keys_[2];
    std::vector<Ref<MeshRenderer>> meshes_;
    std::vector<Ref<LineRenderer>> lines_;
    std::vector<Ref<Camera>> cameras_;
};

}  // namespace platform
