#include "cue/AimGuide.h"

#include <algorithm>
#include <cmath>

using platform::Vec2;
using platform::Vec3;

namespace {

// A sliding ball's slip (its speed less the speed its spin would roll it at) falls 7/2 times as
// fast as the ball slows: friction brakes the speed by μ g and spins the ball up by 5/2 μ g.
constexpr float kSlipRate = 3.5f;
// A spin of R ω from a tip `h` radii off the centre of a level cue: 5/2 h of the ball's speed.
constexpr float kSpinPerTipHeight = 2.5f;
constexpr float kTiny = 1e-5f;
// Points along the bent part of the cue ball's run.
constexpr int kCurveSteps = 24;

Vec3 level(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

}  // namespace

Vec2 AimGuide::arrival(const Shot& shot, const Cloth& cloth) {
    const float mu = cloth.slideDeceleration;
    const float v0 = shot.speed;
    const float w0 = kSpinPerTipHeight * std::clamp(shot.tipHeight, -1.0f, 1.0f) * v0;
    const float s0 = v0 - w0;
    const float d = shot.contactDistance;
    if (v0 <= 0) return Vec2(0);
    if (std::abs(s0) < kTiny || mu <= 0) return Vec2(v0, w0);
    const float sg = s0 > 0 ? 1.0f : -1.0f;
    const float rollAt = std::abs(s0) / (kSlipRate * mu);
    const float slideDistance = v0 * rollAt - 0.5f * sg * mu * rollAt * rollAt;
    if (d >= slideDistance) {
        const float rolled = v0 - sg * mu * rollAt;
        const float squared =
            rolled * rolled - 2 * cloth.rollDeceleration * (d - slideDistance);
        const float v = squared > 0 ? std::sqrt(squared) : 0;
        return Vec2(v, v);
    }
    float t;
    if (sg > 0) {
        const float disc = v0 * v0 - 2 * mu * d;
        if (disc < 0) return Vec2(0);
        t = (v0 - std::sqrt(disc)) / mu;
    } else {
        t = (std::sqrt(v0 * v0 + 2 * mu * d) - v0) / mu;
    }
    return Vec2(v0 - sg * mu * t, w0 + kSpinPerTipHeight * sg * mu * t);
}

AimGuide AimGuide::plan(const Shot& shot, const Cloth& cloth, float pathLength) {
    const float mu = cloth.slideDeceleration;
    AimGuide guide;
    const Vec3 aim = platform::normalizeOrZero(level(shot.aim));
    guide.ghost = shot.cue + aim * shot.contactDistance;
    const Vec3 n = platform::normalizeOrZero(level(shot.object - guide.ghost));
    guide.objectDirection = n;

    const Vec2 at = arrival(shot, cloth);
    if (at.x <= 0 || pathLength <= 0) return guide;
    // The contact takes the velocity's part along the line of centres and leaves the spin.
    const Vec3 velocity = aim * at.x;
    const Vec3 tangent = velocity - glm::dot(velocity, n) * n;
    const Vec3 spin = aim * at.y;
    const Vec3 slip = tangent - spin;
    const float slipSpeed = platform::length(slip);
    const float slideTime = mu > 0 ? slipSpeed / (kSlipRate * mu) : 0;
    const Vec3 accel = slipSpeed > kTiny ? slip * (-mu / slipSpeed) : Vec3(0);
    const Vec3 rolling = tangent + accel * slideTime;

    std::vector<Vec3>& path = guide.cuePath;
    path.push_back(guide.ghost);
    float left = pathLength;
    const auto extend = [&](Vec3 next) {
        const float step = platform::distance(path.back(), next);
        if (step <= kTiny) return left > 0;
        if (step >= left) {
            path.push_back(path.back() + (next - path.back()) * (left / step));
            left = 0;
            return false;
        }
        path.push_back(next);
        left -= step;
        return true;
    };
    bool going = true;
    for (int i = 1; going && i <= kCurveSteps && slideTime > 0; ++i) {
        const float t = slideTime * float(i) / kCurveSteps;
        going = extend(guide.ghost + tangent * t + accel * (0.5f * t * t));
    }
    const float rollSpeed = platform::length(rolling);
    if (going && rollSpeed > kTiny) {
        const float rollFor = cloth.rollDeceleration > 0
                                  ? rollSpeed * rollSpeed / (2 * cloth.rollDeceleration)
                                  : left;
        extend(path.back() + rolling * (std::min(left, rollFor) / rollSpeed));
    }
    if (path.size() < 2) path.clear();
    return guide;
}

std::vector<Vec3> AimGuide::circle(Vec3 centre, float radius, int count) {
    std::vector<Vec3> points;
    const int n = std::max(count, 3);
    points.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float a = 6.2831853f * float(i % n) / float(n);
        points.push_back(centre + Vec3(std::cos(a), 0, std::sin(a)) * radius);
    }
    return points;
}
