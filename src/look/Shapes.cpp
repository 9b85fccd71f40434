/*
 * Signed distances for a triangle and an arc, negative inside, and a ball painted from such
 * shapes. The distances only measure, while the ball blends straight into the picture. Its layers
 * therefore cover one another in call order.
 */
#include "look/Shapes.h"

namespace shapes {

float triangle(P p, P a, P b, P c) {
    const float edge = std::min({segment(p, a, b, 0), segment(p, b, c, 0), segment(p, c, a, 0)});
    const auto side = [&](P u, P v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    // The three cross products share a sign inside, whichever way the corners wind.
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -edge : edge;
}

float arc(P p, P c, float r, float w, float from, float to) {
    const P d = p - c;
    // Wrapped into from..from + 360: on an arc from 90 to 270, a point at -135 counts as 225 and
    // is inside.
    float angle = glm::degrees(std::atan2(d.y, d.x));
    while (angle < from) angle += 360;
    while (angle >= from + 360) angle -= 360;
    if (angle <= to) return std::abs(glm::length(d) - r) - w;
    // Beyond the sweep, the nearer end's disc of radius w rounds it off.
    return std::min(circle(p, polar(c, r, from), w), circle(p, polar(c, r, to), w));
}

void ball(Picture& pic, P c, float r, Rgba colour, const BallLight& light,
          const std::function<void()>& printed) {
    // Everything of it lies within its radius and a bit, its shadow too.
    const P lo = c - P(r * 1.4f), hi = c + P(r * 1.4f);
    const auto solid = [](Rgba s) { return [s](P) { return s; }; };
    pic.fillWithin(
        lo, hi, [=](P p) { return circle(p, c + light.shadowOffset * r, r * light.shadowRadius); },
        solid(light.shadow));
    const P lit = c + light.light * r;
    const Rgba dark{colour.r * light.dark, colour.g * light.dark, colour.b * light.dark, 1};
    pic.fillWithin(
        lo, hi, [=](P p) { return circle(p, c, r); },
        [=](P p) { return mix(colour, dark, glm::length(p - lit) / (light.falloff * r)); });
    // Over the shaded body but under the glints, so the print shines too; an empty function would
    // throw.
    printed();
    for (const BallLight::Glint& g : light.glints)
        pic.fillWithin(
            lo, hi, [=](P p) { return circle(p, c + g.at * r, r * g.radius); },
            solid(Rgba{1, 1, 1, g.alpha}));
}

}  // namespace shapes
