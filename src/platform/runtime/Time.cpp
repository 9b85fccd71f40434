#include "platform/runtime/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Time::beginFrame(float realSeconds) {
    // A broken clock reading (NaN, infinity) or a negative scale would poison the physics
    // accumulator and every scaled wait for good: such a frame takes no time instead.
    if (!std::isfinite(realSeconds)) realSeconds = 0;
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, maximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * (std::isfinite(timeScale) ? std::max(timeScale, 0.0f) : 0.0f);
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace platform
