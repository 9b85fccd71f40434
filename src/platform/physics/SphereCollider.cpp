/*
 * Sets a sphere's radius in local units; zero, negative or non-finite values leave the old one.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Systems.h"

namespace platform {

void SphereCollider::setRadius(float r) {
    if (!std::isfinite(r) || r <= 0) {
        systems().log().warning("SphereCollider.setRadius: radius must be positive, got " +
                               std::to_string(r) + "; kept " + std::to_string(radius_));
        return;
    }
    radius_ = r;
    // Must follow the store, since building the shape reads radius().
    shapeChanged();
}

}  // namespace platform
