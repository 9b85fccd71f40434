/*
 * Builds three closed meshes as vertex lists with triangle indices, each from scratch and without
 * shared state. Vertices are repeated where a colour or a flat face's normal must change sharply,
 * and where a ring closes on itself. Triangles run counter-clockwise seen from outside, so a
 * change to the index order must keep that for back-face culling to work.
 */
#include "platform/render/gl/SolidMesh.h"

#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;

// Splits 0xRRGGBB into channels from 0 to 1 without any gamma conversion: 0x2F5FA8 gives 47/255,
// 95/255 and 168/255, about 0.18, 0.37 and 0.66.
Vec3 srgb(int hex) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f,
            float(hex & 0xFF) / 255.0f};
}

}  // namespace

SolidMesh SolidMesh::cue(float length, float tipRadius, float buttRadius) {
    // Sections from the tip (fraction of the length at their end) with their colour.
    struct Section {
        float end;
        Vec3 color;
    };
    // The ends must rise and finish at 1.0, where the butt cap sits. One of them equals the joint
    // in radius below, so the bend in the taper falls on a ring.
    const Section sections[] = {
        {0.006f, srgb(0x2F5FA8)},  // chalked leather tip
        {0.022f, srgb(0xF1EDE0)},  // ferrule
        {0.62f, srgb(0xE2C48E)},   // maple shaft
        {0.628f, srgb(0xC9C9C9)},  // joint ring
        {0.76f, srgb(0x4A1A10)},   // forearm
        {0.768f, srgb(0xC9C9C9)},  // ring
        {0.92f, srgb(0x18181A)},   // wrap
        {0.992f, srgb(0x3A120A)},  // butt sleeve
        {1.0f, srgb(0x0E0E0E)},    // bumper
    };
    // The shaft tapers slowly to the joint, the butt swells to its end.
    auto radius = [&](float f) {
        // The joint has taken 45% of the widening. With radii 6 and 16 it is 10.5; f = 0.31 gives
        // 8.25 and f = 0.81 gives 13.25.
        const float joint = 0.62f, jointRadius = tipRadius + (buttRadius - tipRadius) * 0.45f;
        return f < joint ? tipRadius + (jointRadius - tipRadius) * (f / joint)
                         : jointRadius + (buttRadius - jointRadius) * ((f - joint) / (1 - joint));
    };
    constexpr int sides = 20;
    SolidMesh m;
    // Slope of the taper tilts the normals a hair towards the tip.
    const float slope = (buttRadius - tipRadius) / length;
    auto ring = [&](float f, Vec3 color) {
        const float r = radius(f);
        // The last vertex repeats the first one's angle, making 21 per ring, so that i + 1 needs
        // no wrapping when the sides are joined.
        for (int i = 0; i <= sides; ++i) {
            const float a = 2 * kPi * float(i) / float(sides);
            const Vec3 n = glm::normalize(Vec3(std::cos(a), std::sin(a), slope));
            m.vertices.push_back({Vec3(std::cos(a) * r, std::sin(a) * r, -f * length), n, color});
        }
    };
    float start = 0;
    for (const Section& s : sections) {
        const auto base = std::uint32_t(m.vertices.size());
        // Neighbouring sections each have their own ring at the shared end, which keeps the
        // colours from blending across it.
        ring(start, s.color);
        ring(s.end, s.color);
        for (std::uint32_t i = 0; i < sides; ++i) {
            const std::uint32_t a = base + i, b = base + i + 1;
            // The second ring starts sides + 1 vertices after the first, so c and d lie directly
            // behind a and b.
            const std::uint32_t c = base + sides + 1 + i, d = c + 1;
            for (std::uint32_t k : {a, c, b, b, c, d}) m.indices.push_back(k);
        }
        start = s.end;
    }
    // Flat caps at both ends.
    for (float f : {0.0f, 1.0f}) {
        const float r = radius(f);
        // Caps need their own vertices, since the side rings' normals point outwards rather than
        // along the axis.
        const Vec3 n(0, 0, f == 0 ? 1.0f : -1.0f);
        const Vec3 color = f == 0 ? sections[0].color : sections[std::size(sections) - 1].color;
        const auto centre = std::uint32_t(m.vertices.size());
        m.vertices.push_back({Vec3(0, 0, -f * length), n, color});
        for (int i = 0; i <= sides; ++i) {
            const float a = 2 * kPi * float(i) / float(sides);
            m.vertices.push_back({Vec3(std::cos(a) * r, std::sin(a) * r, -f * length), n, color});
        }
        for (std::uint32_t i = 0; i < sides; ++i) {
            const std::uint32_t a = centre + 1 + i, b = a + 1;
            if (f == 0)
                for (std::uint32_t k : {centre, a, b}) m.indices.push_back(k);
            else
                for (std::uint32_t k : {centre, b, a}) m.indices.push_back(k);
        }
    }
    return m;
}

SolidMesh SolidMesh::box() {
    SolidMesh m;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            // Taking the other axes in cyclic order makes u cross v point along +axis; axis 1
            // gives u = 2 and v = 0. The negative face walks its corners backwards so that it too
            // faces outwards.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 n(0);
            n[axis] = sign;
            const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            const auto base = std::uint32_t(m.vertices.size());
            for (int i = 0; i < 4; ++i) {
                const Vec2 c = sign > 0 ? corners[i] : corners[3 - i];
                Vec3 p(0);
                p[axis] = 0.5f * sign;
                p[u] = 0.5f * c.x;
                p[v] = 0.5f * c.y;
                m.vertices.push_back({p, n, Vec3(1)});
            }
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
        }
    return m;
}

// Both counts must be at least 1, as they are divisors. 8 slices and 4 stacks give 5 rows of 9
// vertices, 45 in all, and 192 indices.
SolidMesh SolidMesh::sphere(int slices, int stacks) {
    SolidMesh m;
    for (int j = 0; j <= stacks; ++j) {
        const float polar = kPi * float(j) / float(stacks);
        for (int i = 0; i <= slices; ++i) {
            const float a = 2 * kPi * float(i) / float(slices);
            const Vec3 n(std::sin(polar) * std::cos(a), std::cos(polar),
                         std::sin(polar) * std::sin(a));
            m.vertices.push_back({n * 0.5f, n, Vec3(1)});
        }
    }
    const auto row = std::uint32_t(slices + 1);
    for (std::uint32_t j = 0; j < std::uint32_t(stacks); ++j)
        for (std::uint32_t i = 0; i < std::uint32_t(slices); ++i) {
            // At the poles a whole row falls on one point, so one triangle of each quad there has
            // practically no area.
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            for (std::uint32_t k : {a, b, c, b, d, c}) m.indices.push_back(k);
        }
    return m;
}

}  // namespace platform
