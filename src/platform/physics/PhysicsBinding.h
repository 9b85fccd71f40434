#pragma once
// What a physics backend keeps of one collider or body. The component owns it; only the backend
// that made it looks inside.

namespace platform {

class PhysicsBackend;

struct PhysicsBinding {
    explicit PhysicsBinding(PhysicsBackend& maker) : backend(maker) {}
    virtual ~PhysicsBinding() = default;
    PhysicsBinding(const PhysicsBinding&) = delete;
    PhysicsBinding& operator=(const PhysicsBinding&) = delete;

    PhysicsBackend& backend;
    // That backend while the component is registered with it (enabled on an active object).
    PhysicsBackend* world = nullptr;
};

}  // namespace platform
