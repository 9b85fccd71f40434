#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A sphere of `radius` (local units, scaled by the object's largest world scale).
class SphereCollider : public Collider {
public:
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    float radius_ = 0.5f;
};

}  // namespace platform
