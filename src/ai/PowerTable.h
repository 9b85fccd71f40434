#pragma once
// The power of the computer's searched shots, as a percentage for the cue: one row for each
// stretch of the distance the shot sends the balls, the cue ball's to its ball plus that ball's
// to the pocket, in table units.

class PowerTable {
public:
    // The power of the blind shot, and of every shot before the first chosen one.
    static constexpr int kBlindPower = 125;

    // The power for a shot whose cue ball and object ball travel `s` units in all.
    static int powerFor(float s);
};
