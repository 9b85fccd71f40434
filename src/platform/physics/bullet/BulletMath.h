#pragma once
// Conversions between the runtime's vector types and Bullet's.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Math.h"

namespace platform {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace platform
