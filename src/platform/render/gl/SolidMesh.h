#pragma once
// Small lit meshes with a colour per vertex, in their own local space: the cue, and the unit
// box and sphere that plain mesh renderers are drawn with. Needs no GL.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class SolidMesh {
public:
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec3 color;  // sRGB
    };

    // A cue of `length` with its tip at the origin and its butt at z = -length: tip, ferrule,
    // maple shaft, dark forearm, wrap and butt, tapering from the tip's radius to the butt's.
    static SolidMesh cue(float length, float tipRadius, float buttRadius);
    // The box from -0.5 to 0.5 on each axis, white.
    static SolidMesh box();
    // The sphere of radius 0.5, white.
    static SolidMesh sphere(int slices, int stacks);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace platform
