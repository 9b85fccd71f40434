#include "platform/render/gl/SceneDrawList.h"

#include <algorithm>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace {

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

struct Rect2 {
    Vec2 lo{1e30f}, hi{-1e30f};
    void add(Vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool valid() const { return lo.x <= hi.x && lo.y <= hi.y; }
};

Bounds boxBounds(const BoxCollider& box) {
    const Transform& t = box.transform();
    const glm::mat3 m(t.localToWorld());
    const Vec3 half = box.size() * 0.5f;
    const Vec3 e = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    return {t.transformPoint(box.center()), e};
}

}  // namespace

SceneDrawList::SceneKey SceneDrawList::keyOf(const Scene& scene) {
    SceneKey key;
    key.scene = &scene;
    const auto& objects = scene.objects();
    key.objects = objects.size();
    if (!objects.empty()) key.first = objects.front().get();
    for (const auto& o : objects) key.components += o->components().size();
    return key;
}

bool SceneDrawList::refresh(Engine& engine, const BallLookFn& look) {
    const Scene* scenes[2] = {&engine.activeScene(), &engine.persistentScene()};
    const SceneKey now[2] = {keyOf(*scenes[0]), keyOf(*scenes[1])};
    if (now[0] == keys_[0] && now[1] == keys_[1]) return false;
    keys_[0] = now[0];
    keys_[1] = now[1];
    balls_.clear();
    boxes_.clear();
    shapes_.clear();
    lines_.clear();
    cameras_.clear();
    cueModel_.reset();
    for (const Scene* s : scenes) gather(*s, look);
    computeLayout();
    tableVersion_ = tableVersion();
    return true;
}

void SceneDrawList::gather(const Scene& scene, const BallLookFn& look) {
    for (const auto& owned : scene.objects()) {
        GameObject& o = *owned;
        if (o.destroyPending()) continue;
        auto* renderer = o.getComponent<MeshRenderer>();
        const bool plain = renderer && renderer->mesh != MeshRenderer::Mesh::FromCollider;
        bool drawn = false;
        if (!plain) {
            if (auto* sphere = o.getComponent<SphereCollider>(); sphere && !sphere->isTrigger()) {
                if (auto l = look ? look(o) : BallLook::fromName(o)) {
                    balls_.push_back({&o, sphere, renderer, *l});
                    drawn = true;
                }
            } else if (auto* box = o.getComponent<BoxCollider>(); box && !box->isTrigger()) {
                boxes_.push_back({&o, box, renderer, surfaceFor(o, renderer)});
                drawn = true;
            }
        }
        if (renderer && !drawn) shapes_.push_back({&o, renderer});
        for (LineRenderer* line : o.getComponents<LineRenderer>()) lines_.emplace_back(line);
        for (Camera* camera : o.getComponents<Camera>()) cameras_.emplace_back(camera);
        if (!cueModel_ && o.name() == "CueModel") cueModel_ = &o;
    }
}

SceneDrawList::Surface SceneDrawList::surfaceFor(const GameObject& object,
                                                 const MeshRenderer* renderer) {
    const std::string& key =
        renderer && !renderer->material.empty() ? renderer->material : object.name();
    if (contains(key, "Cloth")) return Surface::Cloth;
    if (contains(key, "Wall") || contains(key, "ushion")) return Surface::Cushion;
    return Surface::Wood;
}

bool SceneDrawList::visible(const GameObject* object, const MeshRenderer* renderer) {
    if (!object || !object->activeInHierarchy()) return false;
    return !renderer || renderer->isVisible();
}

void SceneDrawList::computeLayout() {
    table_ = {};
    const BoxCollider* cloth = nullptr;
    float clothArea = 0;
    Rect2 cushions;
    std::vector<float> thickness;
    float cushionTop = -1e30f;
    for (const Box& b : boxes_) {
        const BoxCollider* box = b.collider.get();
        if (!box) continue;
        const Bounds w = boxBounds(*box);
        if (b.surface == Surface::Cloth) {
            const float area = w.extents.x * w.extents.z;
            if (area > clothArea) cloth = box, clothArea = area;
        } else if (b.surface == Surface::Cushion) {
            cushions.add({w.min().x, w.min().z});
            cushions.add({w.max().x, w.max().z});
            thickness.push_back(2 * std::min(w.extents.x, w.extents.z));
            cushionTop = std::max(cushionTop, w.max().y);
        }
    }
    if (cloth) {
        const Bounds w = boxBounds(*cloth);
        table_.hasCloth = true;
        table_.clothTop = w.max().y;
        table_.railOuterMin = {w.min().x, w.min().z};
        table_.railOuterMax = {w.max().x, w.max().z};
    }
    if (cushions.valid()) {
        // The noses lie one cushion thickness inside the cushions' outer edge; the median
        // thickness ignores an odd box among them.
        std::nth_element(thickness.begin(), thickness.begin() + long(thickness.size() / 2),
                         thickness.end());
        const float t = thickness[thickness.size() / 2];
        table_.hasField = true;
        table_.fieldMin = cushions.lo + Vec2(t);
        table_.fieldMax = cushions.hi - Vec2(t);
        if (cloth && table_.railOuterMin.x < cushions.lo.x &&
            table_.railOuterMin.y < cushions.lo.y && table_.railOuterMax.x > cushions.hi.x &&
            table_.railOuterMax.y > cushions.hi.y) {
            table_.hasRails = true;
            table_.railInnerMin = cushions.lo;
            table_.railInnerMax = cushions.hi;
            table_.railTop = cushionTop;
        }
    }
    // Pocket markers: objects named with "pocket" and no collider of their own.
    for (const Scene* s : {keys_[0].scene, keys_[1].scene})
        for (const auto& o : s->objects()) {
            if (!contains(o->name(), "pocket") || o->getComponent<Collider>()) continue;
            const Vec3 p = o->transform().position();
            Vec2 c(p.x, p.z);
            if (table_.hasField) {
                // The hole sits a little behind the mouth, cut into the rail, as on a real
                // table: outward across whichever rails the mouth lies on.
                const float near = 0.2f;
                Vec2 out(0);
                if (c.x < table_.fieldMin.x + near) out.x = -1;
                if (c.x > table_.fieldMax.x - near) out.x = 1;
                if (c.y < table_.fieldMin.y + near) out.y = -1;
                if (c.y > table_.fieldMax.y - near) out.y = 1;
                const bool corner = out.x != 0 && out.y != 0;
                if (out != Vec2(0)) c += glm::normalize(out) * (corner ? 0.1f : 0.13f);
            }
            table_.pockets.emplace_back(c.x, c.y, kPocketRadius);
        }
}

std::uint64_t SceneDrawList::tableVersion() const {
    std::uint64_t v = 0, shown = 0;
    int bit = 0;
    for (const Box& b : boxes_) {
        const GameObject* o = b.object.get();
        if (o) v = std::max(v, o->transform().version());
        if (visible(o, b.renderer.get())) shown ^= std::uint64_t(1) << (bit % 64);
        ++bit;
    }
    return v * 0x9E3779B97F4A7C15ull ^ shown;
}

bool SceneDrawList::tableMoved() {
    const std::uint64_t v = tableVersion();
    if (v == tableVersion_) return false;
    tableVersion_ = v;
    return true;
}

std::vector<Camera*> SceneDrawList::cameras() const {
    std::vector<Camera*> out;
    for (const Ref<Camera>& c : cameras_)
        if (Camera* camera = c.get(); camera && camera->isActiveAndEnabled()) out.push_back(camera);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace platform
