#pragma once
// The engine state a scene declares while it is built and holds while it is active: the fixed
// physics step and the physics world's settings. The engine applies them when the scene becomes
// active, so that no scene inherits what the one before it set; a scene that declares nothing
// runs on the runtime's defaults.

#include "platform/physics/PhysicsSettings.h"
#include "platform/runtime/Time.h"

namespace platform {

struct SceneSettings {
    float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
    PhysicsSettings physics;
};

}  // namespace platform
