#pragma once
// The tests' clock: runs a headless engine for a span of game time in whole frames.

#include "platform/platform.h"

namespace test_support {

// One frame of the game's usual rate, in seconds.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Runs `seconds` of frames of `frameSeconds` each (the nearest whole number of frames).
inline void runFor(platform::Engine& engine, float seconds, float frameSeconds = kFrameSeconds) {
    const int frames = int(seconds / frameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) engine.frame(frameSeconds);
}

}  // namespace test_support
