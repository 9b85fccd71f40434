#pragma once
// A camera: the view from its object's transform, perspective or parallel. Screen points are
// pixels from the bottom-left; screen x runs along the camera's right (+x of its object),
// screen y along its up (+y), and depth along its forward (+z).

#include "platform/runtime/Component.h"
#include "platform/math/Math.h"
#include "platform/math/Ray.h"

namespace platform {

class Camera : public Component {
public:
    bool orthographic = false;
    // Half the view's height in world units, for a parallel projection.
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees, for a perspective projection: the whole angle from the
    // view's bottom edge to its top edge. The horizontal angle follows from the aspect.
    float fieldOfView = 60.0f;
    // Distances of the clip planes in front of the camera, world units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Drawing order among cameras: lower first.
    float depth = 0.0f;

    // The screen's aspect unless one was forced.
    float aspect() const;
    void setAspect(float a) { forcedAspect_ = a; }
    void resetAspect() { forcedAspect_ = 0; }

    Vec3 worldToScreenPoint(Vec3 world) const;
    // `screen.z` is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Ray screenPointToRay(Vec2 screen) const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

private:
    Vec2 screenSize() const;
    float forcedAspect_ = 0;
};

}  // namespace platform
