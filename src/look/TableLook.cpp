#include "look/TableLook.h"

#include <algorithm>
#include <optional>

#include "look/BallLook.h"
#include "look/CueLook.h"
#include "look/LookAssets.h"
#include "look/TableMesh.h"

using platform::MeshRenderer;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

namespace {

// The table shader's room for pocket holes.
constexpr std::size_t kMaxPockets = 8;
// Fine enough that a mark's edge stays sharp on the widest window the table is seen in (about
// 110 pixels to a unit at 2560x1080) and small enough to bake in a few milliseconds.
constexpr float kMarkTexelsPerUnit = 160;

// A scene loaded again (a lesson restarting, a rematch) shows the same marks: their texture is
// kept rather than baked again.
std::shared_ptr<const platform::Texture> markTexture(const ClothMarks::Drawing& drawing) {
    static ClothMarks::Drawing baked;
    static std::shared_ptr<const platform::Texture> texture;
    if (!texture || !(drawing == baked)) {
        texture = platform::Texture::make(ClothMarks::bake(drawing, kMarkTexelsPerUnit),
                                          platform::Texture::Wrap::Clamp);
        baked = drawing;
    }
    return texture;
}

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

}  // namespace

TableLook& TableLook::dress(platform::Scene& scene) {
    platform::GameObject& o = scene.createObject("TableLook");
    auto& look = o.addComponent<TableLook>();
    // The balls have their renderers as soon as the scene is built.
    look.refresh();
    return look;
}

TableLook::SceneKey TableLook::keyOf() const {
    SceneKey key;
    const auto& objects = scene().objects();
    key.objects = objects.size();
    if (!objects.empty()) key.first = objects.front().get();
    for (const auto& o : objects) key.components += o->components().size();
    return key;
}

void TableLook::refresh() {
    if (!material_) {
        material_ = LookAssets::table();
        auto& table = gameObject().addComponent<MeshRenderer>();
        table.sharedMesh = mesh_;
        table.material = material_;
    }
    const bool changed = keyOf() != key_;
    if (changed) gather();
    if (changed || tableVersion() != tableVersion_) rebuild();
    // What this look adds to the scene is no change to look for next time.
    if (placeShadows() || changed) key_ = keyOf();
}

void TableLook::gather() {
    boxes_.clear();
    pocketMarkers_.clear();
    balls_.clear();
    cue_.reset();
    const ClothMarks* marks = nullptr;
    for (const auto& owned : scene().objects()) {
        platform::GameObject& o = *owned;
        if (o.destroyPending()) continue;
        if (auto* look = o.getComponent<CueLook>(); look && !cue_) cue_ = look;
        if (auto* m = o.getComponent<ClothMarks>(); m && !marks) marks = m;
        auto* own = o.getComponent<MeshRenderer>();
        if (auto* sphere = o.getComponent<platform::SphereCollider>();
            sphere && !sphere->isTrigger()) {
            if (own && own->material == LookAssets::ball()) {
                balls_.emplace_back(own);
            } else if (const std::optional<BallLook> look = BallLook::of(o); look && !own) {
                auto& r = o.addComponent<MeshRenderer>();
                r.sharedMesh = LookAssets::quad();
                r.material = LookAssets::ball();
                const platform::Color& c = look->color;
                r.properties.set("iColor", Vec4(c.r, c.g, c.b, look->stripe ? 1.0f : 0.0f));
                const int number =
                    look->number >= 0 && look->number <= LookAssets::kMaxNumber ? look->number : 0;
                r.properties.set("iShape", Vec4(sphere->radius(), float(number), 0, 0));
                balls_.emplace_back(&r);
            }
        } else if (auto* box = o.getComponent<platform::BoxCollider>();
                   box && !box->isTrigger() && !own) {
            boxes_.push_back({&o, box, TableLayout::surfaceFor(o.name())});
        }
        // Pocket markers: objects named with "pocket" and no collider of their own.
        if (contains(o.name(), "pocket") && !o.getComponent<platform::Collider>())
            pocketMarkers_.push_back(o.transform().position());
    }
    paintMarks(marks ? marks->drawing : ClothMarks::Drawing{});
}

void TableLook::paintMarks(const ClothMarks::Drawing& drawing) {
    material_->setTexture("uMarks", markTexture(drawing));
    // An empty area tells the shader there is nothing to sample.
    material_->set("uMarksArea",
                   drawing.empty() ? Vec4(0) : Vec4(drawing.areaMin, drawing.areaMax));
}

void TableLook::rebuild() {
    layout_ = TableLayout::of(boxes_, pocketMarkers_);
    // An unchanged table keeps its mesh's version, and so the renderer's picture of it.
    platform::Mesh built = TableMesh::build(boxes_, layout_);
    if (built.vertices != mesh_->vertices || built.indices != mesh_->indices)
        *mesh_ = std::move(built);
    tableVersion_ = tableVersion();
    const TableLayout& l = layout_;
    material_->set("uField", Vec4(l.fieldMin, l.fieldMax));
    material_->set("uRailInner", Vec4(l.railInnerMin, l.railInnerMax));
    material_->set("uRailOuter", Vec4(l.railOuterMin, l.railOuterMax));
    material_->set("uLayout", Vec2(l.hasField ? 1.0f : 0.0f, l.hasRails ? 1.0f : 0.0f));
    material_->set("uClothTop", l.clothTop);
    material_->set("uCushionHeight", std::max(l.railTop - l.clothTop, 0.05f));
    std::vector<Vec3> pockets(l.pockets.begin(),
                              l.pockets.begin() + long(std::min(l.pockets.size(), kMaxPockets)));
    material_->set("uPocketCount", int(pockets.size()));
    if (!pockets.empty()) material_->set("uPockets", pockets);
}

std::uint64_t TableLook::tableVersion() const {
    std::uint64_t v = 0, shown = 0;
    int bit = 0;
    for (const TableLayout::Box& b : boxes_) {
        const platform::GameObject* o = b.object.get();
        if (o) v = std::max(v, o->transform().version());
        if (o && o->activeInHierarchy()) shown ^= std::uint64_t(1) << (bit % 64);
        ++bit;
    }
    return v * 0x9E3779B97F4A7C15ull ^ shown;
}

bool TableLook::placeShadows() {
    const TableLayout& table = layout_;
    const float shadowY = table.clothTop + 0.002f;
    const Vec3 light = glm::normalize(engine().renderSettings().lightDirection);
    const Vec2 slope = -Vec2(light.x, light.z) / light.y;
    std::vector<std::pair<Vec4, Vec4>> shadows;
    if (table.hasCloth) {
        for (const platform::Ref<MeshRenderer>& ref : balls_) {
            const MeshRenderer* ball = ref.get();
            if (!ball || !ball->isVisible()) continue;
            const platform::Transform& t = ball->transform();
            const auto* sphere = ball->getComponent<platform::SphereCollider>();
            const Vec3 c = t.transformPoint(sphere ? sphere->center() : Vec3(0));
            const float r = (sphere ? sphere->radius() : 0.0f) * t.maxWorldScale();
            // A tight contact shadow right under the ball and a soft one thrown by the lamp;
            // both fade as a ball leaves the cloth (a jump, or a drop into a pocket).
            const float h = c.y - table.clothTop;
            if (h < 0) continue;
            const float fade = glm::clamp(1.0f - (h - r) / (4 * r), 0.0f, 1.0f);
            const Vec2 foot(c.x, c.z);
            shadows.emplace_back(Vec4(foot, foot),
                                 Vec4(0.35f * r, 0.5f * r, 0.55f * fade, shadowY));
            const Vec2 thrown = foot + slope * h * 1.6f;
            shadows.emplace_back(Vec4(thrown, thrown),
                                 Vec4(0.7f * r, 0.8f * r + 0.2f * h, 0.4f * fade, shadowY));
        }
        if (const CueLook* cue = cue_.get())
            if (const std::optional<CueLook::Pose> p = cue->pose()) {
                const Vec2 a = Vec2(p->tip.x, p->tip.z) + slope * (p->tip.y - table.clothTop);
                const Vec2 b = Vec2(p->butt.x, p->butt.z) + slope * (p->butt.y - table.clothTop);
                shadows.emplace_back(Vec4(a, b), Vec4(0.05f, 0.14f, 0.3f, shadowY));
            }
    }
    const bool grow = shadows_.size() < shadows.size();
    while (shadows_.size() < shadows.size()) {
        auto& r = gameObject().addComponent<MeshRenderer>();
        r.sharedMesh = LookAssets::quad();
        r.material = LookAssets::shadow();
        shadows_.emplace_back(&r);
    }
    for (std::size_t i = 0; i < shadows_.size(); ++i) {
        MeshRenderer* r = shadows_[i].get();
        if (!r) continue;
        r->setEnabled(i < shadows.size());
        if (i >= shadows.size()) continue;
        r->properties.set("iSegment", shadows[i].first);
        r->properties.set("iShape", shadows[i].second);
    }
    shadowsShown_ = int(shadows.size());
    return grow;
}
