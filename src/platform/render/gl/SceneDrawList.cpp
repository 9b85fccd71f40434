/*
 * Compares a cheap fingerprint of the active and persistent scenes with the last one, regathers
 * weak component references when either differs, and filters and sorts the cameras afresh on each
 * request.
 */
#include "platform/render/gl/SceneDrawList.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/engine/Engine.h"

namespace platform {

SceneDrawList::SceneKey SceneDrawList::keyOf(const Scene& scene) {
    SceneKey key;
    key.scene = &scene;
    const auto& objects = scene.objects();
    key.objects = objects.size();
    if (!objects.empty()) key.first = objects.front().get();
    // Catches a component added to an existing object: objects holding 2 and 3 give 5, and one
    // more gives 6 while the object count stays the same.
    for (const auto& o : objects) key.components += o->components().size();
    return key;
}

bool SceneDrawList::refresh(Engine& engine) {
    const Scene* scenes[2] = {&engine.activeScene(), &engine.persistentScene()};
    const SceneKey now[2] = {keyOf(*scenes[0]), keyOf(*scenes[1])};
    if (now[0] == keys_[0] && now[1] == keys_[1]) return false;
    keys_[0] = now[0];
    keys_[1] = now[1];
    meshes_.clear();
    lines_.clear();
    cameras_.clear();
    // Both scenes are gathered again even if one key changed, since the lists hold them together,
    // active scene first.
    for (const Scene* s : scenes) gather(*s);
    return true;
}

void SceneDrawList::gather(const Scene& scene) {
    for (const auto& owned : scene.objects()) {
        GameObject& o = *owned;
        if (o.destroyPending()) continue;
        for (MeshRenderer* mesh : o.getComponents<MeshRenderer>()) meshes_.emplace_back(mesh);
        for (LineRenderer* line : o.getComponents<LineRenderer>()) lines_.emplace_back(line);
        for (Camera* camera : o.getComponents<Camera>()) cameras_.emplace_back(camera);
    }
}

std::vector<Camera*> SceneDrawList::cameras() const {
    std::vector<Camera*> out;
    // Enabled state is not part of the key, so it is tested here on each call.
    for (const Ref<Camera>& c : cameras_)
        if (Camera* camera = c.get(); camera && camera->isActiveAndEnabled()) out.push_back(camera);
    // Stable, so cameras of equal depth keep their gathered order: depths 1, 0, 0 become second,
    // third, first.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace platform
