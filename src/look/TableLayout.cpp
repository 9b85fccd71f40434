/*
 * Derives the table's geometry from its boxes and pocket markers in one pass over the boxes,
 * followed by steps that build on each other. The pass picks the cloth and gathers the cushions'
 * rectangle, thicknesses and top. The field comes from the cushions, the rails need both cloth and
 * cushions, and the pockets are shifted last because they are compared with the field's edges.
 * Whatever is absent leaves its flag false and its values at their defaults.
 */
#include "look/TableLayout.h"

#include <algorithm>

using platform::Bounds;
using platform::BoxCollider;
using platform::Vec2;
using platform::Vec3;

namespace {

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

// Starts inside out, so a rectangle that never received a point fails valid().
struct Rect2 {
    Vec2 lo{1e30f}, hi{-1e30f};
    void add(Vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool valid() const { return lo.x <= hi.x && lo.y <= hi.y; }
};

// World-aligned bounds of a box that may be turned: each half side adds the absolute value of its
// world axis. Half sides 1 and 0.5 turned 45 degrees in the plane give 0.707 + 0.354 = 1.06 along
// both axes.
Bounds boxBounds(const BoxCollider& box) {
    const platform::Transform& t = box.transform();
    const glm::mat3 m(t.localToWorld());
    const Vec3 half = box.size() * 0.5f;
    const Vec3 e = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    return {t.transformPoint(box.center()), e};
}

}  // namespace

// The tests are case-sensitive and the first match wins, so "ClothWall" is cloth. "ushion" matches
// both "Cushion" and "cushion".
TableLayout::Surface TableLayout::surfaceFor(const std::string& name) {
    if (contains(name, "Cloth")) return Surface::Cloth;
    if (contains(name, "Wall") || contains(name, "ushion")) return Surface::Cushion;
    return Surface::Wood;
}

TableLayout TableLayout::of(const std::vector<Box>& boxes, const std::vector<Vec3>& pocketMarkers) {
    TableLayout table;
    const BoxCollider* cloth = nullptr;
    float clothArea = 0;
    Rect2 cushions;
    std::vector<float> thickness;
    float cushionTop = -1e30f;
    for (const Box& b : boxes) {
        const BoxCollider* box = b.collider.get();
        if (!box) continue;
        const Bounds w = boxBounds(*box);
        if (b.surface == Surface::Cloth) {
            const float area = w.extents.x * w.extents.z;
            // The largest footprint wins; on a tie the earlier box stays, and a box of zero area
            // is never chosen.
            if (area > clothArea) cloth = box, clothArea = area;
        } else if (b.surface == Surface::Cushion) {
            cushions.add({w.min().x, w.min().z});
            cushions.add({w.max().x, w.max().z});
            thickness.push_back(2 * std::min(w.extents.x, w.extents.z));
            cushionTop = std::max(cushionTop, w.max().y);
        }
    }
    if (cloth) {
        const Bounds w = boxBounds(*cloth);
        table.hasCloth = true;
        table.clothTop = w.max().y;
        table.railOuterMin = {w.min().x, w.min().z};
        table.railOuterMax = {w.max().x, w.max().z};
    }
    if (cushions.valid()) {
        // The noses lie one cushion thickness inside the cushions' outer edge; the median
        // thickness ignores an odd box among them.
        std::nth_element(thickness.begin(), thickness.begin() + long(thickness.size() / 2),
                         thickness.end());
        // A valid rectangle means at least one thickness, so the index exists. An even count takes
        // the upper middle: 0.2, 0.2, 0.3, 0.9 gives 0.3.
        const float t = thickness[thickness.size() / 2];
        table.hasField = true;
        table.fieldMin = cushions.lo + Vec2(t);
        table.fieldMax = cushions.hi - Vec2(t);
        // Rails need the cloth to reach strictly past the cushions on all four sides, or a rail
        // would have no width.
        if (cloth && table.railOuterMin.x < cushions.lo.x && table.railOuterMin.y < cushions.lo.y &&
            table.railOuterMax.x > cushions.hi.x && table.railOuterMax.y > cushions.hi.y) {
            table.hasRails = true;
            table.railInnerMin = cushions.lo;
            table.railInnerMax = cushions.hi;
            table.railTop = cushionTop;
        }
    }
    for (const Vec3& p : pocketMarkers) {
        Vec2 c(p.x, p.z);
        if (table.hasField) {
            // The hole sits a little behind the mouth, cut into the rail, as on a real table:
            // outward across whichever rails the mouth lies on.
            const float near = 0.2f;
            Vec2 out(0);
            if (c.x < table.fieldMin.x + near) out.x = -1;
            if (c.x > table.fieldMax.x - near) out.x = 1;
            if (c.y < table.fieldMin.y + near) out.y = -1;
            if (c.y > table.fieldMax.y - near) out.y = 1;
            const bool corner = out.x != 0 && out.y != 0;
            // Normalising keeps a corner's shift at 0.1 in total, about 0.071 along each axis. A
            // marker away from every edge stays put.
            if (out != Vec2(0)) c += glm::normalize(out) * (corner ? 0.1f : 0.13f);
        }
        table.pockets.emplace_back(c.x, c.y, kPocketRadius);
    }
    return table;
}
