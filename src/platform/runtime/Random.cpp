#include "platform/runtime/Random.h"

#include <algorithm>

namespace platform {

// The standard library's distributions are each library's own: libstdc++ and the browser
// build's libc++ turn the same engine's numbers into different values, and a seed would shake
// the rack otherwise in the browser. The engine is the same everywhere; these mappings are ours.

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    // The top 32 bits scaled to the span: a bias of at most span / 2^32, far below anything a
    // game draws.
    return int(std::int64_t(minInclusive) + std::int64_t(((engine_() >> 32) * span) >> 32));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits, a float's whole mantissa, for a fraction in [0, 1].
    constexpr float kScale = 1.0f / float((1u << 24) - 1);
    const float fraction = float(engine_() >> 40) * kScale;
    return std::min(minInclusive + (maxInclusive - minInclusive) * fraction, maxInclusive);
}

}  // namespace platform
