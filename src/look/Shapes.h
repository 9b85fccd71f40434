#pragma once
// What the game's pictures (HudArt, MenuArt, HouseAdArt) are drawn from: colour blends, and
// shapes as signed distances (negative inside) in picture units, where a picture spans [-1, 1]
// with y up; and a ball lit from the upper left.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "look/Picture.h"

namespace shapes {

using P = Picture::P;
using Rgba = Picture::Rgba;

// From a to b, t held to 0..1.
inline Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// The colour darkened by k, its alpha kept.
inline Rgba shade(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

inline float circle(P p, P c, float r) {
    return glm::length(p - c) - r;
}
inline float ring(P p, P c, float r, float halfWidth) {
    return std::abs(circle(p, c, r)) - halfWidth;
}
// A box of half-size `half` about c, its corners rounded by `radius`.
inline float box(P p, P c, P half, float radius) {
    const P q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, P(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// A stroke from a to b with round ends whose half-width goes from wa at a to wb at b (a cue
// tapers).
inline float taper(P p, P a, P b, float wa, float wb) {
    const P pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - (wa + (wb - wa) * h);
}
inline float segment(P p, P a, P b, float halfWidth) {
    return taper(p, a, b, halfWidth, halfWidth);
}
float triangle(P p, P a, P b, P c);
// The point at `degrees` on the circle of radius r about c.
inline P polar(P c, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return c + radius * P(std::cos(a), std::sin(a));
}
// A stroke of half-width `w` along the circle of radius r, counter-clockwise from `from` to `to`
// degrees, with round ends.
float arc(P p, P c, float r, float w, float from, float to);

// How a ball is lit, every length in radii of the ball: its shadow, its colour darkening away
// from the light, and the glints over it. By default the menus' ball.
struct BallLight {
    struct Glint {
        P at;
        float radius;
        float alpha;
    };
    P shadowOffset{0.02f / 0.3f, -0.03f / 0.3f};
    float shadowRadius = 1;
    Rgba shadow{0, 0, 0, 0.4f};
    P light{-0.35f, 0.4f};
    // The colour's share left on the far side, and the distance from the light over which it
    // falls to it.
    float dark = 0.35f;
    float falloff = 1.7f;
    std::vector<Glint> glints{{{-0.35f, 0.4f}, 0.2f, 0.45f}, {{-0.39f, 0.44f}, 0.09f, 0.75f}};
};
// Its shadow, the ball, what is printed on it, then the glints over both.
void ball(
    Picture& pic, P c, float r, Rgba colour, const BallLight& light = {},
    const std::function<void()>& printed = [] {});

}  // namespace shapes
