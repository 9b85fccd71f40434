#pragma once
// The cue as a mesh with a colour per vertex, for the standard shader: tip, ferrule, maple
// shaft, dark forearm, wrap and butt, tapering from the tip's radius to the butt's.

#include "platform/platform.h"

class CueMesh {
public:
    // A cue of `length` with its tip at the origin and its butt at z = -length.
    static platform::Mesh build(float length, float tipRadius, float buttRadius);
};
