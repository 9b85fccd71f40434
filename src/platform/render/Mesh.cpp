/*
 * Builds simple shapes as indexed triangles and stamps each mesh with a version number from the
 * shared render clock. The number is taken at construction, before the shape is filled in, so
 * later edits go unnoticed until markChanged() takes a new one. A copied mesh keeps its source's
 * number.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/render/RenderVersion.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

Mesh::Mesh() : version_(nextRenderVersion()) {}

void Mesh::markChanged() {
    version_ = nextRenderVersion();
}

Mesh Mesh::box() {
    Mesh m;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            // u, v and the axis form a right-handed set: for axis 1 (y), u is z and v is x.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 n(0);
            n[axis] = sign;
            const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            const auto base = std::uint32_t(m.vertices.size());
            for (int i = 0; i < 4; ++i) {
                // Seen from outside, the negative side is mirrored, so its corners run backwards
                // to stay counter-clockwise.
                const Vec2 c = sign > 0 ? corners[i] : corners[3 - i];
                Vec3 p(0);
                p[axis] = 0.5f * sign;
                p[u] = 0.5f * c.x;
                p[v] = 0.5f * c.y;
                m.vertices.push_back({p, n, (c + 1.0f) * 0.5f});
            }
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
        }
    return m;
}

Mesh Mesh::sphere(int slices, int stacks) {
    Mesh m;
    for (int j = 0; j <= stacks; ++j) {
        const float polar = kPi * float(j) / float(stacks);
        // The last column repeats the first position with u = 1 instead of 0, so the texture
        // closes at the seam. Both counts must be positive, as they are divisors.
        for (int i = 0; i <= slices; ++i) {
            const float a = 2 * kPi * float(i) / float(slices);
            const Vec3 n(std::sin(polar) * std::cos(a), std::cos(polar),
                         std::sin(polar) * std::sin(a));
            m.vertices.push_back(
                {n * 0.5f, n, Vec2(float(i) / float(slices), float(j) / float(stacks))});
        }
    }
    // With 4 slices a row holds 5 vertices, so the vertex below number 2 is number 7.
    const auto row = std::uint32_t(slices + 1);
    for (std::uint32_t j = 0; j < std::uint32_t(stacks); ++j)
        for (std::uint32_t i = 0; i < std::uint32_t(slices); ++i) {
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            for (std::uint32_t k : {a, b, c, b, d, c}) m.indices.push_back(k);
        }
    return m;
}

Mesh Mesh::quad() {
    Mesh m;
    for (Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
        m.vertices.push_back({Vec3(c, 0), Vec3(0, 0, 1), (c + 1.0f) * 0.5f});
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace platform
