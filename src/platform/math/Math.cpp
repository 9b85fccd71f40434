#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod can hand back 360 itself for tiny negative inputs.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quat angleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat quatFromEuler(Vec3 d) {
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 eulerFromQuat(Quat q) {
    // The matrix is Ry·Rx·Rz; glm stores it by columns, m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Pitch from both its sine and cosine: asin alone loses the roll well before straight down.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    const float x = std::atan2(sx, cx);
    float y, z;
    // Below this the split between yaw and roll is rounding noise (within 0.006 degrees of
    // straight up or down).
    if (cx > 1e-4f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalizeOrZero(forward);
    if (z == Vec3(0)) return Quat(1, 0, 0, 0);
    Vec3 x = glm::cross(up, z);
    // `up` along the view: looking straight down keeps the old forward (+z) as up, straight
    // up keeps -z, as the shortest turn from +z would; the top-down camera relies on it.
    if (glm::dot(x, x) < 1e-12f)
        x = glm::cross(std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, z.y < 0 ? 1 : -1), z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

float length(Vec3 v) {
    return glm::length(v);
}

float distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

Vec3 normalizeOrZero(Vec3 v) {
    const float l = glm::length(v);
    return l > 1e-9f ? v / l : Vec3(0);
}

float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const Vec3 a = normalizeOrZero(from), b = normalizeOrZero(to);
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

}  // namespace platform
