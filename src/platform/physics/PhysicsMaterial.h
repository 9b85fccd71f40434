#pragma once
// Surface properties of a collider. Bullet multiplies the two bodies' values for a pair unless
// the world has a contact material registered for the pair of material names.

#include <cmath>
#include <string>

namespace platform {

struct PhysicsMaterial {
    std::string name = "Default";
    float friction = 0.5f;
    float restitution = 0.0f;
    // Resistance to rolling, as a length (Bullet's convention: torque = value × normal force).
    float rollingFriction = 0.0f;
    float spinningFriction = 0.0f;
};

// The values used for a contact between two named materials, whatever each body says.
struct ContactMaterial {
    float friction = 0.5f;
    float restitution = 0.0f;
    float rollingFriction = 0.0f;
    float spinningFriction = 0.0f;
    // Friction and restitution may fall with speed, as rubbed and struck surfaces do: `friction`
    // and `restitution` are then the fast limits, and `slowFriction` and `slowRestitution` what
    // a slow contact adds to them, fading as e^(-speed / fade) with the slip speed of the
    // surfaces (friction) or their closing speed (restitution), fades in world units per second.
    float slowFriction = 0.0f;
    float frictionFade = 1.0f;
    float slowRestitution = 0.0f;
    float restitutionFade = 1.0f;
    // Two spheres of this pair meet in impacts solved one pair at a time, in the order they
    // happen within a step, at the instant they touch: a simultaneous solve of many touching
    // contacts passes an impulse through a cluster as through one body, and a contact found only
    // once the spheres overlap misses or bends thin glancing hits.
    bool impacts = false;

    float frictionAt(float slipSpeed) const {
        return friction + slowFriction * std::exp(-slipSpeed / frictionFade);
    }
    float restitutionAt(float closingSpeed) const {
        return restitution + slowRestitution * std::exp(-closingSpeed / restitutionFade);
    }
};

}  // namespace platform
