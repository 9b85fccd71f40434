#pragma once
// Vector and rotation types of the runtime, shared with the game through platform.h.
// World units: x to the right, z forward, y up. Angles at the API are degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from Euler angles in degrees, applied z first, then x, then y (yaw about +y last),
// so that a yaw alone turns forward (+z) towards +x.
Quat quatFromEuler(Vec3 degrees);
// Inverse of quatFromEuler, each angle in [0, 360).
Vec3 eulerFromQuat(Quat q);
Quat angleAxis(float degrees, Vec3 axis);
// Rotation that turns +z onto `forward`, keeping `up` as close to +y of the result as possible.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

float length(Vec3 v);
float distance(Vec3 a, Vec3 b);
Vec3 normalizeOrZero(Vec3 v);
float clamp(float v, float lo, float hi);
// Signed angle in degrees from `from` to `to` about `axis`.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

}  // namespace platform
