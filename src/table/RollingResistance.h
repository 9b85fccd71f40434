#pragma once
// The cloth's resistance to a ball's roll and spin, as braking of its angular velocity while it
// sits on the cloth, and the cloth's hold on the ball (no upward speed while on it). Bullet's
// own rolling friction brakes each world axis on its own, which bends every diagonal roll
// towards an axis; braking the roll along its own axis keeps balls rolling straight to a stop.

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class RollingResistance : public platform::Component {
public:
    // Deceleration of a ball rolling without slip, in units/s² (μ_r × g).
    float rollingDeceleration = 0;
    // Deceleration of a spin about the vertical axis, in rad/s².
    float spinDeceleration = 0;
    // Ball radius and the height of its centre when it rests on the cloth, in units.
    float radius = 0.125f;
    float restY = 0;

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    platform::Rigidbody* body_ = nullptr;
};
