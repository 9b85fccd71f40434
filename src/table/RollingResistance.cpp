#include "table/RollingResistance.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {

// A ball whose centre is further than this from its resting height is off the cloth (a hop,
// or a drag by hand) and feels no resistance.
constexpr float kOnCloth = 0.02f;
// A ball whose surface slips over the cloth faster than this (units/s) slides: the cloth's
// sliding friction brakes it, far harder than its resistance to rolling, and braking its spin
// as well would have it reach its natural roll late and short of 5/7 of its speed. Braked
// while rolling, a ball slips by 0.01 units/s in a step before the cloth's grip takes that up.
constexpr float kSliding = 0.05f;

}  // namespace

void RollingResistance::awake() {
    body_ = getComponent<platform::Rigidbody>();
}

void RollingResistance::fixedUpdate() {
    if (!body_ || body_->isKinematic() || radius <= 0) return;
    if (std::abs(body_->position().y - restY) > kOnCloth) return;
    // The cloth holds a ball down: no stroke of this game lifts one (the cue strikes level, and
    // the cushions' noses press down), so an upward speed is what the solver's answer to a
    // pile of hard contacts in one step leaves over, and it is taken away before it becomes a
    // hop that rides one ball up over another.
    const Vec3 v = body_->velocity();
    if (v.y > 0) body_->setVelocity(Vec3(v.x, 0, v.z));
    const float dt = engine().time().fixedDeltaTime;
    const Vec3 w = body_->angularVelocity();
    // The cloth's grip turns a brake on the roll into a brake on the ball: a solid sphere
    // whose roll is braked at α slows at a = α·r·(2/5)/(7/5), so α = 3.5·a/r.
    const float rollBrake = 3.5f * rollingDeceleration / radius * dt;
    const Vec3 roll(w.x, 0, w.z);
    const float rollRate = platform::length(roll);
    const Vec3 slip = Vec3(v.x, 0, v.z) + glm::cross(w, Vec3(0, -radius, 0));
    Vec3 change(0);
    // Never past zero: a slow ball comes to rest instead of rolling back.
    if (rollRate > 0 && platform::length(slip) < kSliding)
        change -= roll * (std::min(rollBrake, rollRate) / rollRate);
    const float spinBrake = spinDeceleration * dt;
    change.y = -std::clamp(w.y, -spinBrake, spinBrake);
    if (change != Vec3(0)) body_->addTorque(change, platform::ForceMode::VelocityChange);
}
