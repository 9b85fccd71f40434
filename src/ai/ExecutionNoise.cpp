/*
 * Makes the stroke a hand would play from the one meant, by normal draws from the seeded
 * generator.
 */
#include "ai/ExecutionNoise.h"

#include <algorithm>

ExecutionNoise::Stroke ExecutionNoise::apply(const Stroke& meant) {
    Stroke played = meant;
    const float turn = kAimDegrees * normal_(random_);
    played.direction = platform::angleAxis(turn, platform::Vec3(0, 1, 0)) * meant.direction;
    // Power never falls below 1; 100 can become 104.
    played.power = std::max(1.0f, meant.power * (1 + kSpeedShare * normal_(random_)));
    played.tip.offset.y = std::clamp(meant.tip.offset.y + kTipOffset * normal_(random_),
                                     -CueTip::kMiscueLimit, CueTip::kMiscueLimit);
    return played;
}
