#pragma once
// Sets how many screen pixels a canvas unit covers, so that one layout fits every screen: either
// a constant factor, or the ratio of the screen to a reference resolution, blended between
// matching its width (match 0) and its height (match 1).

#include "platform/runtime/Component.h"
#include "platform/math/Math.h"

namespace platform {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Used by ConstantPixelSize.
    float scaleFactor = 1.0f;
    // Used by ScaleWithScreenSize: the resolution the layout was made for, and the blend.
    Vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit on a screen of `screen` pixels; 1 for a bad configuration
    // (which is logged once).
    float scaleFor(Vec2 screen) const;

private:
    mutable bool reported_ = false;
};

}  // namespace platform
