#include "app/LookReach.h"

#include "look/LookAssets.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Transform.h"

namespace {

// Room for what the shaders reach past the shapes below: a ball's billboard goes two pixels
// past its edge for the smoothing, a shadow's blur past its radii.
constexpr float kMargin = 1.25f;
// A shadow lies flat on the cloth at its height; this much above and below covers it.
constexpr float kShadowThickness = 0.05f;

}  // namespace

std::optional<platform::Bounds> LookReach::of(const platform::MeshRenderer& r) {
    using platform::Vec3;
    // A billboard round its object's origin, its radius scaled like the object.
    if (r.material == LookAssets::ball()) {
        const platform::Transform& t = r.transform();
        const float radius = r.properties.vec4("iShape").x * t.maxWorldScale() * kMargin;
        return platform::Bounds{t.position(), Vec3(radius)};
    }
    // A blurred segment on the cloth: its ends in x and z, its radii, its height.
    if (r.material == LookAssets::shadow()) {
        const platform::Vec4 segment = r.properties.vec4("iSegment");
        const platform::Vec4 shape = r.properties.vec4("iShape");
        const float reach = (shape.x + shape.y) * kMargin;
        const Vec3 a(segment.x, shape.w, segment.y), b(segment.z, shape.w, segment.w);
        const Vec3 pad(reach, kShadowThickness, reach);
        return platform::Bounds::fromMinMax(glm::min(a, b) - pad, glm::max(a, b) + pad);
    }
    return std::nullopt;
}
