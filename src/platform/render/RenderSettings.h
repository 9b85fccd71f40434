#pragma once
// Scene-wide drawing settings: the light, what the first camera clears the picture to, and the
// fog the quality level turns on and off. Distances are world units from the camera.

#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace platform {

struct RenderSettings {
    bool fog = false;
    // Exponential-squared fog: visibility exp(-(density × distance)²).
    float fogDensity = 0.01f;
    Color fogColor{0.05f, 0.06f, 0.08f, 1};
    // Towards the key light, for every shader (uLightDir).
    Vec3 lightDirection{0, 1, 0};
    Color clearColor{0, 0, 0, 1};
    // Drawn over the cleared picture before anything else, as one triangle over the screen
    // (its vertex shader makes the corners from gl_VertexID); also with no camera at all.
    std::shared_ptr<const Material> background;
};

}  // namespace platform
