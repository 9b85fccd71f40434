#pragma once
// The static geometry of a table, built on the CPU once per scene (and again when a table box
// moves or is hidden): every visible table box, and the wooden rails between the cushions and
// the bed's edge. Each vertex carries its shading surface; positions and normals are in world
// space, texture coordinates in world units along the wood's grain. Needs no GL.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/gl/SceneDrawList.h"

namespace platform {

class BoxCollider;

class TableMesh {
public:
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        float surface;  // SceneDrawList::Surface as a number
    };

    static TableMesh build(const SceneDrawList& list);
    // Appends a box of half size `half` centred at `center` in the frame `model`.
    void addBox(const Mat4& model, Vec3 center, Vec3 half, SceneDrawList::Surface surface);
    // Appends a table box as drawn: the catch frame cut down to the rails' rim.
    void addTableBox(const BoxCollider& box, SceneDrawList::Surface surface,
                     const SceneDrawList::TableLayout& table);

    // How far the frame's rim stands above the rails' tops, world units.
    static constexpr float kRimAboveRails = 0.04f;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace platform
