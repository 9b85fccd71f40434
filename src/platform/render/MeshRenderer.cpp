#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace {

// The world box around a local box of half size `half` centred at `localCenter`.
Bounds orientedBox(const Transform& t, Vec3 localCenter, Vec3 half) {
    const glm::mat3 m(t.localToWorld());
    const Vec3 c = t.transformPoint(localCenter);
    const Vec3 e = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    return {c, e};
}

Bounds sphere(const Transform& t, Vec3 localCenter, float radius) {
    return {t.transformPoint(localCenter), Vec3(radius * t.maxWorldScale())};
}

}  // namespace

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    switch (mesh) {
        case Mesh::Box:
            return orientedBox(t, Vec3(0), size * 0.5f);
        case Mesh::Sphere:
            return sphere(t, Vec3(0), size.x * 0.5f);
        case Mesh::FromCollider:
            break;
    }
    if (auto* s = getComponent<SphereCollider>()) return sphere(t, s->center(), s->radius());
    if (auto* b = getComponent<BoxCollider>()) return orientedBox(t, b->center(), b->size() * 0.5f);
    return orientedBox(t, Vec3(0), size * 0.5f);
}

}  // namespace platform
