#pragma once
// One subscription to a hub event held by code that may outlive the hub (a runner, a report, a
// test's recorder): it unsubscribes when it goes, unless its event went first.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class HubSubscription {
public:
    HubSubscription() = default;
    HubSubscription(std::weak_ptr<const void> eventAlive, std::function<void()> unsubscribe)
        : eventAlive_(std::move(eventAlive)), unsubscribe_(std::move(unsubscribe)) {}
    HubSubscription(HubSubscription&& other) noexcept { *this = std::move(other); }
    HubSubscription& operator=(HubSubscription&& other) noexcept {
        if (this != &other) {
            end();
            eventAlive_ = std::move(other.eventAlive_);
            unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
        }
        return *this;
    }
    HubSubscription(const HubSubscription&) = delete;
    HubSubscription& operator=(const HubSubscription&) = delete;
    ~HubSubscription() { end(); }

    // Unsubscribes now (once; nothing when the event is gone).
    void end() {
        if (unsubscribe_ && !eventAlive_.expired()) unsubscribe_();
        unsubscribe_ = nullptr;
    }

private:
    std::weak_ptr<const void> eventAlive_;
    std::function<void()> unsubscribe_;
};

// The subscriptions in one list, for a listener that hears several events of a hub. The
// arguments are made in no set order: give it subscriptions to different events only.
template <class... S>
std::vector<HubSubscription> subscriptions(S&&... each) {
    std::vector<HubSubscription> all;
    all.reserve(sizeof...(each));
    (all.push_back(std::forward<S>(each)), ...);
    return all;
}
