/*
 * Works out where a renderer's shape lies in the world: bounds() gives its extent, and
 * shapeMatrix() the matrix that carries a unit box or sphere there. Both read the transform and
 * the colliders afresh on each call, so no result can go stale.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"

namespace platform {

namespace {

// The world box around a local box of half size `half` centred at `localCenter`.
Bounds orientedBox(const Transform& t, Vec3 localCenter, Vec3 half) {
    const glm::mat3 m(t.localToWorld());
    const Vec3 c = t.transformPoint(localCenter);
    // The columns of m are the local axes in world space, scale included, so their absolute values
    // times the half sizes add up to the farthest reach. Half sizes of 1 turned 45° about z reach
    // 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
    const Vec3 e = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    return {c, e};
}

Bounds sphere(const Transform& t, Vec3 localCenter, float radius) {
    return {t.transformPoint(localCenter), Vec3(radius * t.maxWorldScale())};
}

}  // namespace

bool MeshRenderer::drawsSphere() const {
    if (sharedMesh) return false;
    if (mesh == Mesh::Sphere) return true;
    // With both colliders on the object, the shape is drawn as a box.
    return mesh == Mesh::FromCollider && getComponent<SphereCollider>() &&
           !getComponent<BoxCollider>();
}

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    if (sharedMesh) {
        Vec3 lo(1e30f), hi(-1e30f);
        for (const auto& v : sharedMesh->vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // Without vertices lo and hi still hold their inverted start values; this makes the box a
        // point at the object's origin.
        if (sharedMesh->vertices.empty()) lo = hi = Vec3(0);
        return orientedBox(t, (lo + hi) * 0.5f, (hi - lo) * 0.5f);
    }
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

Mat4 MeshRenderer::shapeMatrix() const {
    const Transform& t = transform();
    if (drawsSphere()) {
        float diameter = size.x;
        Vec3 centre = t.position();
        if (mesh == Mesh::FromCollider) {
            const auto* s = getComponent<SphereCollider>();
            // drawsSphere() has already found this collider, so s is not null.
            diameter = 2 * s->radius();
            centre = t.transformPoint(s->center());
        }
        const Mat4 m = glm::translate(Mat4(1), centre) * glm::mat4_cast(t.rotation());
        // One factor for all axes keeps the sphere round under uneven scale: a diameter of 2 at
        // largest scale 3 gives 6, so radius 0.5 becomes 3.
        return glm::scale(m, Vec3(diameter * t.maxWorldScale()));
    }
    Vec3 boxSize = size, centre(0);
    if (mesh == Mesh::FromCollider)
        if (const auto* b = getComponent<BoxCollider>()) {
            boxSize = b->size();
            centre = b->center();
        }
    return glm::scale(glm::translate(t.localToWorld(), centre), boxSize);
}

}  // namespace platform
