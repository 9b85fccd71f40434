#pragma once
// How far a stroke lands from the one meant: the aim, the speed and the tip each off by a normal
// error. The master's search plays each candidate with it on the copy of the table, and its own
// stroke takes one draw, so that it misses as a strong amateur does: a quarter of a degree of
// aim is the width of a pocket's margin over a long pot, so long and thin pots are the ones it
// misses, and it chooses the shots that hold up under it.

#include <random>

#include "cue/CueTip.h"
#include "platform/math.h"

class ExecutionNoise {
public:
    // Standard deviations: the aim in degrees about the vertical, the speed as a share of it,
    // the tip's offset in fractions of the ball's radius.
    static constexpr float kAimDegrees = 0.25f;
    static constexpr float kSpeedShare = 0.04f;
    static constexpr float kTipOffset = 0.04f;

    struct Stroke {
        // Unit direction along the cloth, the cue's power in percent, and the tip.
        platform::Vec3 direction{1, 0, 0};
        float power = 0;
        CueTip tip;
    };

    explicit ExecutionNoise(unsigned seed) : random_(seed) {}

    // `meant` as a hand would play it.
    Stroke apply(const Stroke& meant);

private:
    std::mt19937 random_;
    std::normal_distribution<float> normal_{0.0f, 1.0f};
};
