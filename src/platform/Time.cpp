/*
 * Advances scaled and unscaled clocks by a step clamped to 0..maximumDeltaTime, so a stall cannot
 * cause a huge jump.
 */
#include "platform/Time.h"

#include <algorithm>

namespace platform {

void Time::beginFrame(float realSeconds) {
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, maximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace platform
