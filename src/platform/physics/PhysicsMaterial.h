#pragma once
// Surface properties of a collider. Bullet multiplies the two bodies' values for a pair unless
// the world has a contact material registered for the pair of material names.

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
};

}  // namespace platform
