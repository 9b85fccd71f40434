#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of full extents `size` (local units, scaled by the object's world scale per axis).
class BoxCollider : public Collider {
public:
    ColliderShape shape() const override { return ColliderShape::Box; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

private:
    Vec3 size_{1};
};

}  // namespace platform
