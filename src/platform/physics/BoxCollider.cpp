/*
 * Checks a new box size and stores it before asking the base class to rebuild, because the rebuild
 * works from the collider's current settings.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Systems.h"

namespace platform {

void BoxCollider::setSize(Vec3 s) {
    // NaN would slip past the comparison alone, hence the finite test.
    const auto bad = [](float v) { return !std::isfinite(v) || v <= 0; };
    if (bad(s.x) || bad(s.y) || bad(s.z)) {
        systems().log().warning("BoxCollider.setSize: every extent must be positive, got (" +
                               std::to_string(s.x) + ", " + std::to_string(s.y) + ", " +
                               std::to_string(s.z) + "); kept the old size");
        return;
    }
    size_ = s;
    shapeChanged();
}

}  // namespace platform
