#include "look/TableMesh.h"

#include <algorithm>
#include <cmath>

using platform::Mat4;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;
using Surface = TableLayout::Surface;

void TableMesh::addBox(platform::Mesh& mesh, const Mat4& model, Vec3 center, Vec3 half,
                       Surface surface) {
    const glm::mat3 linear(model);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // The grain runs along the box's longest side.
    Vec3 grain(1, 0, 0);
    float longest = 0;
    for (int a = 0; a < 3; ++a)
        if (float len = glm::length(linear[a]) * half[a]; len > longest) {
            longest = len;
            grain = glm::normalize(linear[a]);
        }
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 n(0);
            n[axis] = sign;
            const Vec3 worldNormal = glm::normalize(normalMatrix * n);
            Vec3 along = grain - worldNormal * glm::dot(grain, worldNormal);
            // An end face across the grain takes the grain of its own first side.
            if (glm::dot(along, along) < 1e-6f) along = linear[u];
            along = glm::normalize(along);
            const Vec3 across = glm::cross(worldNormal, along);
            // Corners counter-clockwise seen from outside: (u, v, axis) is right-handed.
            const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            const auto base = std::uint32_t(mesh.vertices.size());
            for (int i = 0; i < 4; ++i) {
                const Vec2 c = sign > 0 ? corners[i] : corners[3 - i];
                Vec3 local = center;
                local[axis] += sign * half[axis];
                local[u] += c.x * half[u];
                local[v] += c.y * half[v];
                const Vec3 p = Vec3(model * Vec4(local, 1));
                mesh.vertices.push_back({p, worldNormal,
                                         Vec2(glm::dot(p, along) * 0.25f, glm::dot(p, across)),
                                         Vec4(1), Vec4(float(int(surface)), 0, 0, 0)});
            }
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + k);
        }
}

void TableMesh::addPrism(platform::Mesh& mesh, const Vec2 (&c)[4], float y0, float y1,
                         Vec3 grain, Surface surface) {
    const Vec4 extra(float(int(surface)), 0, 0, 0);
    const auto quad = [&](const Vec3 (&q)[4], Vec3 normal, Vec3 along) {
        const Vec3 across = glm::cross(normal, along);
        const auto base = std::uint32_t(mesh.vertices.size());
        for (const Vec3& p : q)
            mesh.vertices.push_back({p, normal,
                                     Vec2(glm::dot(p, along) * 0.25f, glm::dot(p, across)),
                                     Vec4(1), extra});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + k);
    };
    const auto at = [&](int i, float y) { return Vec3(c[i].x, y, c[i].y); };
    quad({at(0, y1), at(1, y1), at(2, y1), at(3, y1)}, Vec3(0, 1, 0), grain);
    quad({at(3, y0), at(2, y0), at(1, y0), at(0, y0)}, Vec3(0, -1, 0), grain);
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const Vec2 e = glm::normalize(c[j] - c[i]);
        const Vec3 normal(-e.y, 0, e.x);
        quad({at(i, y0), at(j, y0), at(j, y1), at(i, y1)}, normal, Vec3(e.x, 0, e.y));
    }
}

bool TableMesh::addCushionWithJaws(platform::Mesh& mesh, const platform::BoxCollider& box,
                                   const TableLayout& t) {
    if (!t.hasField || t.pockets.empty()) return false;
    const Mat4 model = box.transform().localToWorld();
    const glm::mat3 m(model);
    // Only boxes that are not turned: their world bounds are the box itself.
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (a != b && std::abs(m[a][b]) > 1e-4f * glm::length(m[a])) return false;
    const Vec3 centre = Vec3(model * Vec4(box.center(), 1));
    const Vec3 half = glm::abs(glm::vec3(glm::length(m[0]), glm::length(m[1]), glm::length(m[2])) *
                               box.size() * 0.5f);
    const Vec2 lo(centre.x - half.x, centre.z - half.z), hi(centre.x + half.x, centre.z + half.z);
    const bool alongX = hi.x - lo.x >= hi.y - lo.y;
    const int l = alongX ? 0 : 1, s = 1 - l;
    const float thickness = hi[s] - lo[s];
    const Vec2 field = (t.fieldMin + t.fieldMax) * 0.5f;
    // The nose is the long side that faces the field.
    const bool noseHigh = (lo[s] + hi[s]) * 0.5f < field[s];
    const float nose = noseHigh ? hi[s] : lo[s], back = noseHigh ? lo[s] : hi[s];
    // How far the nose's end is cut back towards the cushion's middle beyond a pocket: a corner
    // pocket's jaws meet the rail at about 45°, a middle pocket's stand steeper. Kept short of
    // the whole thickness, since a ball rebounds off the square end the physics keeps.
    const auto cutAt = [&](float end) {
        Vec2 p(0);
        p[l] = end;
        p[s] = nose;
        float best = 1e9f;
        bool corner = false;
        for (const Vec3& pocket : t.pockets) {
            const float d = glm::distance(Vec2(pocket.x, pocket.y), p);
            if (d < best) {
                best = d;
                const Vec2 q(pocket.x, pocket.y);
                corner = (q.x < t.fieldMin.x || q.x > t.fieldMax.x) &&
                         (q.y < t.fieldMin.y || q.y > t.fieldMax.y);
            }
        }
        if (best > 0.8f) return 0.0f;
        return thickness * (corner ? 0.45f : 0.3f);
    };
    const float cutLo = cutAt(lo[l]), cutHi = cutAt(hi[l]);
    if (cutLo == 0 && cutHi == 0) return false;
    const auto point = [&](float along, float across) {
        Vec2 p(0);
        p[l] = along;
        p[s] = across;
        return p;
    };
    Vec2 q[4] = {point(lo[l], back), point(hi[l], back), point(hi[l] - cutHi, nose),
                 point(lo[l] + cutLo, nose)};
    // Counter-clockwise seen from above, whichever side the nose is on.
    const float turn = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x);
    if (turn > 0) std::swap(q[1], q[3]);
    addPrism(mesh, q, centre.y - half.y, centre.y + half.y,
             alongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1), Surface::Cushion);
    return true;
}

platform::Mesh TableMesh::build(const std::vector<TableLayout::Box>& boxes, const TableLayout& t) {
    platform::Mesh mesh;
    if (t.hasRails) {
        // Down to just below the cloth so no seam shows at the foot of the rails.
        const float y0 = t.clothTop - 0.02f, y1 = t.railTop;
        auto slab = [&](Vec2 lo, Vec2 hi) {
            const Vec3 a(lo.x, y0, lo.y), b(hi.x, y1, hi.y);
            addBox(mesh, Mat4(1), (a + b) * 0.5f, (b - a) * 0.5f, Surface::Rail);
        };
        const Vec2 in0 = t.railInnerMin, in1 = t.railInnerMax;
        const Vec2 out0 = t.railOuterMin, out1 = t.railOuterMax;
        slab({out0.x, out0.y}, {out1.x, in0.y});
        slab({out0.x, in1.y}, {out1.x, out1.y});
        slab({out0.x, in0.y}, {in0.x, in1.y});
        slab({in1.x, in0.y}, {out1.x, in1.y});
    }
    const std::vector<const platform::BoxCollider*> frame = mitredFrame(mesh, boxes, t);
    // What stands on the cloth goes first and the cloth last, so that the depth test spares
    // the cloth's shading wherever rails and cushions cover it.
    for (Surface pass : {Surface::Wood, Surface::Rail, Surface::Cushion, Surface::Cloth})
        for (const TableLayout::Box& b : boxes) {
            const platform::BoxCollider* box = b.collider.get();
            if (b.surface != pass || !box || !b.object || !b.object->activeInHierarchy()) continue;
            if (std::find(frame.begin(), frame.end(), box) != frame.end()) continue;
            addTableBox(mesh, *box, b.surface, t);
        }
    return mesh;
}

std::vector<const platform::BoxCollider*> TableMesh::mitredFrame(
    platform::Mesh& mesh, const std::vector<TableLayout::Box>& boxes, const TableLayout& t) {
    if (!t.hasRails) return {};
    const float rim = t.railTop + kRimAboveRails;
    struct Board {
        const platform::BoxCollider* box;
        Vec2 lo, hi;
        float bottom;
    };
    std::vector<Board> boards;
    for (const TableLayout::Box& b : boxes) {
        const platform::BoxCollider* box = b.collider.get();
        if (b.surface != Surface::Wood || !box || !b.object || !b.object->activeInHierarchy())
            continue;
        const Mat4 model = box->transform().localToWorld();
        const glm::mat3 m(model);
        bool square = true;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                square = square && (i == j || std::abs(m[i][j]) <= 1e-4f * glm::length(m[i]));
        const Vec3 c = Vec3(model * Vec4(box->center(), 1));
        const Vec3 h = Vec3(glm::length(m[0]), glm::length(m[1]), glm::length(m[2])) *
                       box->size() * 0.5f;
        // The catch frame: upright boards that stand through the rails' rim, outside them.
        if (!square || c.y + h.y <= rim || c.y - h.y >= rim) continue;
        const Vec2 lo(c.x - h.x, c.z - h.z), hi(c.x + h.x, c.z + h.z);
        if (lo.x >= t.railInnerMin.x && hi.x <= t.railInnerMax.x && lo.y >= t.railInnerMin.y &&
            hi.y <= t.railInnerMax.y)
            continue;
        boards.push_back({box, lo, hi, c.y - h.y});
    }
    if (boards.size() != 4) return {};
    // The frame's outer and inner outlines, from the board on each side.
    Vec2 outerLo(1e30f), outerHi(-1e30f), innerLo(-1e30f), innerHi(1e30f);
    const Vec2 mid = (t.railInnerMin + t.railInnerMax) * 0.5f;
    int sides[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        const Board& b = boards[std::size_t(i)];
        outerLo = glm::min(outerLo, b.lo);
        outerHi = glm::max(outerHi, b.hi);
        const bool alongX = b.hi.x - b.lo.x >= b.hi.y - b.lo.y;
        const int axis = alongX ? 1 : 0;
        const bool low = (b.lo[axis] + b.hi[axis]) * 0.5f < mid[axis];
        if (low)
            innerLo[axis] = std::max(innerLo[axis], b.hi[axis]);
        else
            innerHi[axis] = std::min(innerHi[axis], b.lo[axis]);
        sides[i] = axis * 2 + (low ? 0 : 1);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (sides[a] == sides[b]) return {};
    if (!(innerLo.x < innerHi.x && innerLo.y < innerHi.y)) return {};
    // Each board runs to the frame's outer corners and is cut at 45° to its inner ones, so
    // that the four meet on the diagonals with their grain turning the corner.
    std::vector<const platform::BoxCollider*> drawn;
    for (int i = 0; i < 4; ++i) {
        const Board& b = boards[std::size_t(i)];
        Vec2 q[4];
        switch (sides[i]) {
            case 0:  // low x: the left board
                q[0] = {outerLo.x, outerLo.y}, q[1] = {innerLo.x, innerLo.y};
                q[2] = {innerLo.x, innerHi.y}, q[3] = {outerLo.x, outerHi.y};
                break;
            case 1:  // high x
                q[0] = {outerHi.x, outerHi.y}, q[1] = {innerHi.x, innerHi.y};
                q[2] = {innerHi.x, innerLo.y}, q[3] = {outerHi.x, outerLo.y};
                break;
            case 2:  // low z
                q[0] = {outerHi.x, outerLo.y}, q[1] = {innerHi.x, innerLo.y};
                q[2] = {innerLo.x, innerLo.y}, q[3] = {outerLo.x, outerLo.y};
                break;
            default:  // high z
                q[0] = {outerLo.x, outerHi.y}, q[1] = {innerLo.x, innerHi.y};
                q[2] = {innerHi.x, innerHi.y}, q[3] = {outerHi.x, outerHi.y};
                break;
        }
        const float turn =
            (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x);
        if (turn > 0) std::swap(q[1], q[3]);
        addPrism(mesh, q, b.bottom, rim, sides[i] < 2 ? Vec3(0, 0, 1) : Vec3(1, 0, 0),
                 Surface::Wood);
        drawn.push_back(b.box);
    }
    return drawn;
}

void TableMesh::addTableBox(platform::Mesh& mesh, const platform::BoxCollider& box, Surface surface,
                            const TableLayout& t) {
    if (surface == Surface::Cushion && addCushionWithJaws(mesh, box, t)) return;
    const Mat4 model = box.transform().localToWorld();
    const Vec3 half = box.size() * 0.5f;
    // A wooden wall that stands above the rails is the catch frame around the table: it is
    // drawn as the rim of the rails, so that the cue can lean over it and the table keeps its
    // shape in depth. Only upright boxes, whose top is one face.
    const glm::mat3 m(model);
    const float scaleY = glm::length(m[1]);
    const bool upright = scaleY > 0 && std::abs(m[1].y / scaleY) > 0.9999f;
    const float rim = t.railTop + kRimAboveRails;
    if (surface == Surface::Wood && t.hasRails && upright) {
        const float centreY = Vec3(model * Vec4(box.center(), 1)).y;
        const float bottom = centreY - scaleY * half.y;
        if (centreY + scaleY * half.y > rim && bottom < rim) {
            Vec3 clipped = half, local = box.center();
            clipped.y = (rim - bottom) * 0.5f / scaleY;
            // The bottom stays where it was.
            local.y += (clipped.y - half.y) * (m[1].y > 0 ? 1.0f : -1.0f);
            addBox(mesh, model, local, clipped, surface);
            return;
        }
    }
    addBox(mesh, model, box.center(), half, surface);
}
