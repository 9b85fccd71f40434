#pragma once
// Scene-wide drawing switches: the fog the quality level turns on and off. Distances are world
// units from the camera.

#include "platform/math/Math.h"

namespace platform {

struct RenderSettings {
    bool fog = false;
    // Exponential-squared fog: visibility exp(-(density × distance)²).
    float fogDensity = 0.01f;
    Color fogColor{0.05f, 0.06f, 0.08f, 1};
};

}  // namespace platform
