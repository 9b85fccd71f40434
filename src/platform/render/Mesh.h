#pragma once
// Triangles on the CPU for the renderer to draw: vertices with a position, a normal, texture
// coordinates, a colour and a spare channel the shader may read as it likes, and indices, three
// per triangle, counter-clockwise seen from the front. Call markChanged() after editing, so that
// the renderer uploads the mesh again. Needs no GL.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Mesh {
public:
    struct Vertex {
        Vec3 position{0};
        Vec3 normal{0, 1, 0};
        Vec2 uv{0};
        Vec4 color{1};
        Vec4 extra{0};
        bool operator==(const Vertex&) const = default;
    };

    Mesh();

    // The box from -0.5 to 0.5 on each axis, white.
    static Mesh box();
    // The sphere of radius 0.5, white.
    static Mesh sphere(int slices, int stacks);
    // The square from -1 to 1 in x and y, facing +z: a billboard's corners.
    static Mesh quad();

    void markChanged();
    std::uint64_t version() const { return version_; }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

private:
    std::uint64_t version_;
};

}  // namespace platform
