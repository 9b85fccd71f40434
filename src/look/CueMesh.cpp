/*
 * Builds the cue from coloured sections laid end to end, then closes both ends with flat caps.
 * Each section gets two rings of its own from `ring`, which takes its thickness from `radius`;
 * neighbours share no vertices, so colours change sharply instead of blending. Positions along the
 * cue are fractions of its length, mapped to negative z, so the proportions hold at any length.
 */
#include "look/CueMesh.h"

#include <cmath>
#include <iterator>

using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

namespace {

constexpr float kPi = 3.14159265f;

Vec4 srgb(int hex) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f,
            float(hex & 0xFF) / 255.0f, 1};
}

}  // namespace

platform::Mesh CueMesh::build(float length, float tipRadius, float buttRadius) {
    // Sections from the tip (fraction of the length at their end) with their colour.
    struct Section {
        // The ends must rise to 1, since each section starts where the one before it stopped.
        float end;
        Vec4 color;
    };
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
        // The joint has 45% of the total widening behind it: radii of 0.036 and 0.075 give 0.036 +
        // 0.039 × 0.45 = 0.05355. Both branches meet at this value, so the outline has no step.
        const float joint = 0.62f, jointRadius = tipRadius + (buttRadius - tipRadius) * 0.45f;
        return f < joint ? tipRadius + (jointRadius - tipRadius) * (f / joint)
                         : jointRadius + (buttRadius - jointRadius) * ((f - joint) / (1 - joint));
    };
    constexpr int sides = 20;
    platform::Mesh m;
    // Slope of the taper tilts the normals a hair towards the tip.
    const float slope = (buttRadius - tipRadius) / length;
    auto ring = [&](float f, Vec4 color) {
        const float r = radius(f);
        // The loop includes `sides`, so the last vertex repeats the first and the faces need no
        // wrap-around: 21 vertices a ring.
        for (int i = 0; i <= sides; ++i) {
            const float a = 2 * kPi * float(i) / float(sides);
            const Vec3 n = glm::normalize(Vec3(std::cos(a), std::sin(a), slope));
            m.vertices.push_back(
                {Vec3(std::cos(a) * r, std::sin(a) * r, -f * length), n, Vec2(f, 0), color});
        }
    };
    float start = 0;
    for (const Section& s : sections) {
        const auto base = std::uint32_t(m.vertices.size());
        ring(start, s.color);
        ring(s.end, s.color);
        for (std::uint32_t i = 0; i < sides; ++i) {
            const std::uint32_t a = base + i, b = base + i + 1;
            // The second ring starts 21 vertices after the first: in the first section, i = 0
            // gives a = 0, b = 1, c = 21, d = 22.
            const std::uint32_t c = base + sides + 1 + i, d = c + 1;
            // Both triangles run counter-clockwise seen from outside; another order would turn the
            // face inwards.
            for (std::uint32_t k : {a, c, b, b, c, d}) m.indices.push_back(k);
        }
        start = s.end;
    }
    // Flat caps at both ends.
    for (float f : {0.0f, 1.0f}) {
        const float r = radius(f);
        // The caps have vertices of their own because their normals point along the axis, not out
        // from the side.
        const Vec3 n(0, 0, f == 0 ? 1.0f : -1.0f);
        const Vec4 color = f == 0 ? sections[0].color : sections[std::size(sections) - 1].color;
        const auto centre = std::uint32_t(m.vertices.size());
        m.vertices.push_back({Vec3(0, 0, -f * length), n, Vec2(f, 0), color});
        for (int i = 0; i <= sides; ++i) {
            const float a = 2 * kPi * float(i) / float(sides);
            m.vertices.push_back(
                {Vec3(std::cos(a) * r, std::sin(a) * r, -f * length), n, Vec2(f, 0), color});
        }
        for (std::uint32_t i = 0; i < sides; ++i) {
            const std::uint32_t a = centre + 1 + i, b = a + 1;
            // The butt cap faces -z, so its triangles run the other way round to stay
            // counter-clockwise from outside.
            if (f == 0)
                for (std::uint32_t k : {centre, a, b}) m.indices.push_back(k);
            else
                for (std::uint32_t k : {centre, b, a}) m.indices.push_back(k);
        }
    }
    return m;
}
