#pragma once
// A behaviour attached to an object. The runtime calls, in this order over its life:
// awake (once, when its object first becomes live), onEnable (each time it becomes active and
// enabled), start (once, before its first update), fixedUpdate per physics step, update per
// frame, lateUpdate per frame, onDisable (each time it stops being active and enabled: its
// sequences are stopped then), onDestroy (once, at the end of the frame it was destroyed in).

#include <functional>
#include <string>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/SequenceRunner.h"

namespace platform {

class Collider;
class Engine;
class GameObject;
class Scene;
class Systems;
class Transform;
struct Collision;

class Component : public Tracked {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    // The parts of the engine that the runtime's own components reach (log, clocks, screen,
    // physics world, sound output).
    Systems& systems() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, awake and not yet destroyed.
    bool isActiveAndEnabled() const { return running_; }

    template <class T>
    T* getComponent() const;

    SequenceHandle startSequence(Sequence sequence, std::string debugName = {});
    void stopSequence(SequenceHandle handle) { sequences_.stop(handle); }
    void stopAllSequences() { sequences_.stopAll(); }
    bool isSequenceRunning(SequenceHandle handle) const { return sequences_.isRunning(handle); }
    // Calls `fn` after `delaySeconds` of scaled time, unless the component is disabled first.
    SequenceHandle invoke(std::function<void()> fn, float delaySeconds);

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The object's physics layer changed.
    virtual void onLayerChanged() {}
    // A new touching pair with a non-trigger collider of another object (once per new pair).
    virtual void onCollisionEnter(const Collision&) {}
    // A trigger pair began: `other` is the partner's collider (delivered to both objects).
    virtual void onTriggerEnter(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class PhysicsWorld;

    // Awake, enabled, not destroyed and on an object active in the hierarchy.
    bool shouldRun() const;
    // Brings onEnable/onDisable in line with the object's activity and the enabled flag.
    void refreshRunning();
    void runAwake();
    void runStart();
    void runDestroy();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    SequenceRunner sequences_;
};

}  // namespace platform

#include "platform/runtime/GameObject.h"

template <class T>
T* platform::Component::getComponent() const {
    return owner_->getComponent<T>();
}
