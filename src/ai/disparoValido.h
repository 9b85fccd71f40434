#pragma once
// One shot the geometric search evaluated: where to send the cue ball, which pocket it was for,
// and its score (lower is better).

#include "platform/math.h"

struct disparoValido {
    // A shot that certainly pots; the choice prefers such records. The search stores false.
    bool entraDentro = false;
    // The score, lower is better.
    float distanciaTronera = 0;
    // The aim point: the ghost-ball point for the pocket.
    platform::Vec3 direccion{0};
    // Position of the pocket marker aimed at.
    platform::Vec3 posTronera{0};
    // Distance from the candidate ball to that marker (1e13 in a fallback record).
    float distBallToPocket = 0;
};
