/*
 * Converts between world space and screen pixels and builds the view and projection matrices, from
 * the object's transform and the camera's public fields. Both point conversions rest on half the
 * view's height at the point's depth, so they undo each other wherever that is not zero. Nothing
 * is cached: a changed field, transform or screen size counts from the next call.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Screen.h"
#include "platform/runtime/Systems.h"

namespace platform {

Vec2 Camera::screenSize() const {
    const Screen& s = systems().screen();
    return {float(s.width), float(s.height)};
}

float Camera::aspect() const {
    // Zero means no forced aspect; a screen without height gives 1 instead of a division by zero.
    if (forcedAspect_ > 0) return forcedAspect_;
    const Vec2 size = screenSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 d = world - t.position();
    const float x = glm::dot(d, t.right()), y = glm::dot(d, t.up()), z = glm::dot(d, t.forward());
    // In perspective this grows with depth: at 60 degrees and depth 10 it is about 5.77, so a
    // point 5.77 above the axis lands on the top edge. Behind the camera it is negative, which
    // mirrors x and y; the negative z returned shows that case.
    const float halfH =
        orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * z;
    // In the camera's own plane a perspective view has no height to divide by.
    if (std::abs(halfH) < 1e-9f) return {0, 0, z};
    const Vec2 ndc(x / (halfH * aspect()), y / halfH);
    const Vec2 size = screenSize();
    return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Transform& t = transform();
    const Vec2 size = screenSize();
    const Vec2 ndc(screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1);
    const float halfH =
        orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
    return t.position() + t.right() * (ndc.x * halfH * aspect()) + t.up() * (ndc.y * halfH) +
           t.forward() * screen.z;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    // Rays start on the near plane, so nothing closer to the camera is on them.
    const Vec3 nearPoint = screenToWorldPoint({screen, nearClipPlane});
    if (orthographic) return {nearPoint, transform().forward()};
    return {nearPoint, normalizeOrZero(nearPoint - transform().position())};
}

Mat4 Camera::viewMatrix() const {
    // Eye space looks down -z; our cameras look down their +z with +x to the right.
    const Transform& t = transform();
    const Vec3 r = t.right(), u = t.up(), f = t.forward(), p = t.position();
    Mat4 view(1);
    // glm stores columns, so each line here holds one world axis's share of right, up and minus
    // forward.
    view[0] = Vec4(r.x, u.x, -f.x, 0);
    view[1] = Vec4(r.y, u.y, -f.y, 0);
    view[2] = Vec4(r.z, u.z, -f.z, 0);
    view[3] = Vec4(-glm::dot(r, p), -glm::dot(u, p), glm::dot(f, p), 1);
    return view;
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

}  // namespace platform
