#include "cue/CueStroke.h"

#include <cmath>

#include "table/WhiteBall.h"

using platform::Vec3;

namespace {

// Cue ball mass over the effective end mass of the tip (Alciatore's squirt model): a 170 g ball
// and about 11 g of shaft end, so a half-radius side stroke squirts about 3.5°.
constexpr float kBallOverEndMass = 15;
constexpr float kDegPerRad = 57.29578f;

}  // namespace

CueTip CueStroke::playable(const CueTip& tip) {
    CueTip t = tip;
    const float reach = glm::length(t.offset);
    if (!std::isfinite(reach))
        t.offset = platform::Vec2(0);
    else if (reach > CueTip::kMiscueLimit)
        t.offset *= CueTip::kMiscueLimit / reach;
    t.elevationDeg = std::isfinite(t.elevationDeg)
                         ? platform::clamp(t.elevationDeg, 0, CueTip::kMaxElevationDeg)
                         : 0;
    return t;
}

float CueStroke::squirtDeg(float side) {
    const float x = std::abs(side);
    const float across = 1 - x * x;
    const float angle =
        std::atan(2.5f * x * std::sqrt(across) / (1 + kBallOverEndMass + 2.5f * across));
    return (side < 0 ? -angle : angle) * kDegPerRad;
}

CueStroke CueStroke::through(const CueTip& given, Vec3 level, float radius) {
    const CueTip tip = playable(given);
    // Untouched, so that a plain stroke is the one the game always played.
    if (tip.isCentre()) return {level, Vec3(0)};
    const Vec3 up(0, 1, 0);
    const float impulse = platform::length(level);
    Vec3 forward = platform::normalizeOrZero(Vec3(level.x, 0, level.z));
    // Right-hand side spin sends the ball left of the cue's line.
    const float squirt = squirtDeg(tip.offset.x);
    forward = platform::angleAxis(squirt, up) * forward;
    const Vec3 right = glm::cross(forward, up);
    const float pitch = tip.elevationDeg / kDegPerRad;
    // The cue's line points down into the ball; the cloth takes the downward part of the
    // impulse (no stroke here lifts the ball), so only the level part moves it.
    CueStroke s;
    s.impulse = forward * (impulse * std::cos(pitch));
    // The moment of the impulse at the contact (offset across the cue's line, in the plane
    // square to it): side spin turns about the cue's own raised axis, which for an elevated cue
    // leans forward and makes the cloth curve the ball back (swerve); the vertical offset spins
    // it about the ball's right, follow above the centre and draw below.
    const Vec3 sideAxis = up * std::cos(pitch) + forward * std::sin(pitch);
    s.angularImpulse = radius * impulse * (tip.offset.x * sideAxis - tip.offset.y * right);
    return s;
}

void CueStroke::fire(WhiteBall& ball) const {
    ball.fireBall(impulse);
    if (ball.m_rigidbody && angularImpulse != Vec3(0))
        ball.m_rigidbody->addTorque(angularImpulse, platform::ForceMode::Impulse);
}
