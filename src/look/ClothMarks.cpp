/*
 * Rasterises a drawing's spots, lines and half circles into a one-channel image. For each mark,
 * `bake` hands `paint` a box that bounds it and a function giving the signed distance to its edge,
 * and `paint` turns that distance into coverage. Marks combine by their maximum, so the order in
 * which they are painted does not change the result.
 */
#include "look/ClothMarks.h"

#include <algorithm>
#include <cmath>

using platform::TextureImage;
using platform::Vec2;

namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // The floor under the squared length keeps a line whose ends coincide from dividing 0 by 0: t
    // becomes 0 and the line is painted as a round dot.
    const float t =
        glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Paints one shape, given as a signed distance in world units (negative inside), that lies
// within `lo`..`hi`; overlapping marks keep the stronger one, as paint does.
template <class Shape>
void paint(TextureImage& image, Vec2 origin, float texelsPerUnit, Vec2 lo, Vec2 hi, float opacity,
           Shape&& distance) {
    const float texel = 1.0f / texelsPerUnit;
    // One texel more on each side for the antialiased edge.
    const int x0 = std::max(int(std::floor((lo.x - origin.x) * texelsPerUnit)) - 1, 0);
    // The upper bounds are exclusive. For a mark wholly outside the image, the clamps leave a
    // range that is empty and the loops do nothing.
    const int x1 = std::min(int(std::ceil((hi.x - origin.x) * texelsPerUnit)) + 1, image.width);
    const int y0 = std::max(int(std::floor((lo.y - origin.y) * texelsPerUnit)) - 1, 0);
    const int y1 = std::min(int(std::ceil((hi.y - origin.y) * texelsPerUnit)) + 1, image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec2 p = origin + (Vec2(float(x), float(y)) + 0.5f) * texel;
            // Coverage ramps across one texel at the edge. At 20 texels per unit, a centre 0.01
            // units inside gets 0.5 + 0.2 = 0.7; with opacity 0.42 that is stored as 75.
            const float cover = glm::clamp(0.5f - distance(p) * texelsPerUnit, 0.0f, 1.0f);
            const auto value = std::uint8_t(std::lround(cover * opacity * 255));
            std::uint8_t& t = image.at(x, y);
            t = std::max(t, value);
        }
}

}  // namespace

TextureImage ClothMarks::bake(const Drawing& d, float texelsPerUnit) {
    // An inverted area counts as empty, and an empty one still yields a 1×1 image.
    const Vec2 size = glm::max(d.areaMax - d.areaMin, Vec2(0));
    TextureImage image(std::max(int(std::ceil(size.x * texelsPerUnit)), 1),
                       std::max(int(std::ceil(size.y * texelsPerUnit)), 1), 1);
    const Vec2 o = d.areaMin;
    const float half = d.lineWidth / 2;
    for (const Spot& s : d.spots)
        paint(image, o, texelsPerUnit, s.centre - s.radius, s.centre + s.radius, s.opacity,
              [&](Vec2 p) { return glm::length(p - s.centre) - s.radius; });
    for (const Line& l : d.lines)
        paint(image, o, texelsPerUnit, glm::min(l.from, l.to) - half, glm::max(l.from, l.to) + half,
              l.opacity, [&](Vec2 p) { return segmentDistance(p, l.from, l.to) - half; });
    for (const HalfCircle& c : d.halfCircles) {
        // Only the direction matters, but `towards` must have some length to be normalised.
        const Vec2 towards = glm::normalize(c.towards);
        const Vec2 across(-towards.y, towards.x);
        const Vec2 end1 = c.centre + across * c.radius, end2 = c.centre - across * c.radius;
        // The box is that of the whole circle; the distance function alone decides which half is
        // painted.
        paint(image, o, texelsPerUnit, c.centre - (c.radius + half), c.centre + (c.radius + half),
              c.opacity, [&](Vec2 p) {
                  // On the open side the stroke ends in round caps at the diameter's ends.
                  if (glm::dot(p - c.centre, towards) < 0)
                      return std::min(glm::length(p - end1), glm::length(p - end2)) - half;
                  return std::abs(glm::length(p - c.centre) - c.radius) - half;
              });
    }
    return image;
}
