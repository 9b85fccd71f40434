#include "platform/runtime/Component.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace platform {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
Systems& Component::systems() const {
    return owner_->scene().systems();
}
Scene& Component::scene() const {
    return owner_->scene();
}

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    refreshRunning();
}

void Component::runAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    awake();
}

bool Component::shouldRun() const {
    return enabled_ && awoken_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::refreshRunning() {
    const bool should = shouldRun();
    if (should && !running_) {
        // The flag changes before the callback, so a setEnabled(false) made inside onEnable finds
        // running_ true and runs onDisable at once.
        running_ = true;
        if (!started_) owner_->scene().queueStart(*this);
        onEnable();
    } else if (!should && running_) {
        running_ = false;
        sequences_.stopAll();
        onDisable();
    }
}

void Component::runStart() {
    // A component disabled while queued is skipped with started_ still false, so enabling it again
    // queues it anew.
    if (started_ || !running_) return;
    started_ = true;
    start();
}

void Component::runDestroy() {
    if (destroyed_) return;
    // Set before refreshRunning, so that shouldRun is false and a running component gets onDisable
    // ahead of onDestroy.
    destroyed_ = true;
    refreshRunning();
    // A component that never woke up never saw onEnable; it gets no onDestroy either.
    if (awoken_) onDestroy();
}

SequenceHandle Component::startSequence(Sequence sequence, std::string debugName) {
    // Awake comes just before onEnable: a sequence started there belongs to the enabled life.
    if (!shouldRun()) {
        systems().log().warning("sequence " + debugName + " not started: " + owner_->name() +
                               " is inactive");
        return {};
    }
    return sequences_.start(std::move(sequence), std::move(debugName),
                            systems().time().frameCount());
}

namespace {

Sequence delayedCall(std::function<void()> fn, float delaySeconds) {
    co_await WaitSeconds{delaySeconds};
    fn();
}

}  // namespace

SequenceHandle Component::invoke(std::function<void()> fn, float delaySeconds) {
    return startSequence(delayedCall(std::move(fn), delaySeconds), "invoke");
}

}  // namespace platform
