#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace platform {

float CanvasScaler::scaleFor(Vec2 screen) const {
    const bool constant = uiScaleMode == ScaleMode::ConstantPixelSize;
    const bool valid =
        constant ? scaleFactor > 0 : referenceResolution.x > 0 && referenceResolution.y > 0;
    if (!valid) {
        if (!reported_)
            engine().log().warning("canvas scaler on " + gameObject().name() +
                                   ": scale factor and reference resolution must be positive");
        reported_ = true;
        return 1.0f;
    }
    if (constant) return scaleFactor;
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending the ratios in log space treats halving and doubling alike, so a match of 0.5
    // gives the same factor for a screen twice as wide as for one twice as tall.
    const float t = clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

}  // namespace platform
