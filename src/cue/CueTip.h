#pragma once
// Where the cue's tip meets the cue ball, and how steeply the cue comes down: what a player sets
// on the spin control and a computer's search chooses. The centre at a level cue is a plain
// stroke through the middle of the ball.

#include "platform/math.h"

struct CueTip {
    // Side (x, right positive) and vertical (y, top positive) offset of the contact from the
    // ball's centre, as fractions of its radius; strokes beyond about half the radius miscue.
    platform::Vec2 offset{0};
    // Angle of the cue above the cloth, in degrees (0 level).
    float elevationDeg = 0;

    static constexpr float kMiscueLimit = 0.5f;
    static constexpr float kMaxElevationDeg = 60;

    bool isCentre() const { return offset.x == 0 && offset.y == 0 && elevationDeg == 0; }
};
