/*
 * Turns a line's points into a camera-facing ribbon. add() measures the distance along the points,
 * places two edge vertices at each point across the line of sight, then joins neighbouring pairs
 * into triangles. These are appended to vertices, so several lines can share one draw until
 * clear().
 */
#include "platform/render/gl/LineMesh.h"

#include <algorithm>

#include "platform/render/LineRenderer.h"

namespace platform {

namespace {

Vec4 toVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

void LineMesh::add(const LineRenderer& line, Vec3 eye, Vec3 forward, bool orthographic) {
    const std::vector<Vec3>& p = line.positions();
    if (p.size() < 2) return;
    std::vector<float> along(p.size(), 0.0f);
    for (std::size_t i = 1; i < p.size(); ++i)
        along[i] = along[i - 1] + glm::distance(p[i - 1], p[i]);
    const float total = along.back();
    if (total <= 1e-6f || (line.startWidth() <= 0 && line.endWidth() <= 0)) return;

    // Each point's two edge positions, turned to face the viewer.
    std::vector<Vertex> edges;
    edges.reserve(p.size() * 2);
    Vec3 lastSide(1, 0, 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Inner points take the direction from the previous to the next neighbour, which eases the
        // turn at a corner; the end points use their single segment.
        const Vec3 tangent =
            normalizeOrZero(p[std::min(i + 1, p.size() - 1)] - p[i == 0 ? 0 : i - 1]);
        const Vec3 view = orthographic ? forward : normalizeOrZero(p[i] - eye);
        Vec3 side = glm::cross(tangent, view);
        // Looking straight along the line: keep the last good side.
        side = glm::dot(side, side) > 1e-10f ? glm::normalize(side) : lastSide;
        lastSide = side;
        const float t = along[i] / total;
        // Widths 1 to 3 give a half width of 0.5 * (1 + 2 * 0.5) = 1 halfway along.
        const float half = 0.5f * (line.startWidth() + (line.endWidth() - line.startWidth()) * t);
        const Vec4 color = glm::mix(toVec4(line.startColor()), toVec4(line.endColor()), t);
        edges.push_back({p[i] - side * half, color, -1.0f});
        edges.push_back({p[i] + side * half, color, 1.0f});
    }
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const Vertex& a = edges[2 * i];
        const Vertex& b = edges[2 * i + 1];
        const Vertex& c = edges[2 * i + 2];
        const Vertex& d = edges[2 * i + 3];
        // Triangles a-b-c and b-d-c fill the quad between two points, sharing the edge b-c.
        for (const Vertex* v : {&a, &b, &c, &b, &d, &c}) vertices.push_back(*v);
    }
}

}  // namespace platform
