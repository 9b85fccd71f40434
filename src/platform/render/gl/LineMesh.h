#pragma once
// Line renderers as ribbons facing the camera: each point's width and colour blended from the
// line's start to its end by the distance along it, as triangles ready to draw. `across` runs
// from -1 to 1 over the width so the shader can smooth the edges. Needs no GL.

#include <vector>

#include "platform/math/Math.h"

namespace platform {

class LineRenderer;

class LineMesh {
public:
    struct Vertex {
        Vec3 position;
        Vec4 color;
        float across;
    };

    // Appends `line`'s ribbon as seen from a camera at `eye` looking along `forward`
    // (parallel when `orthographic`). A line of no length or no width adds nothing.
    void add(const LineRenderer& line, Vec3 eye, Vec3 forward, bool orthographic);
    void clear() { vertices.clear(); }

    std::vector<Vertex> vertices;
};

}  // namespace platform
