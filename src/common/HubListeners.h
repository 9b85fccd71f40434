#pragma once
// Code that lives beside the scenes rather than in them (the headless report, the match
// runner's watch, an input script) and hears every scene's hub: each listener is attached to a
// scene's hub as the hub is made, before any component of the scene subscribes, so it hears
// events in the same order whatever the scene holds. Kept in the engine's context.

#include <functional>
#include <memory>
#include <vector>

#include "common/HubSubscription.h"

class BaseGameManager;

namespace platform {
class Engine;
}

class HubListeners {
public:
    // Subscribes a listener to one hub; what it returns ends the subscriptions.
    using Attach = std::function<std::vector<HubSubscription>(BaseGameManager& hub)>;

    explicit HubListeners(platform::Engine& engine) : engine_(engine) {}
    HubListeners(const HubListeners&) = delete;
    HubListeners& operator=(const HubListeners&) = delete;

    static HubListeners& of(platform::Engine& engine);

    // Attaches `attach` to the active scene's hub, if it has one, and to every hub made from
    // now on, for as long as the returned subscription lives (and the engine does).
    [[nodiscard]] HubSubscription add(Attach attach);
    // Called by the match context as it makes its hub.
    void attachAll(BaseGameManager& hub);

private:
    struct Listener {
        int id;
        Attach attach;
        // The hub it hears now, and its subscriptions there.
        BaseGameManager* hub;
        std::vector<HubSubscription> current;
    };
    void attachTo(Listener& listener, BaseGameManager& hub);
    void remove(int id);

    platform::Engine& engine_;
    std::vector<Listener> listeners_;
    int nextId_ = 0;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
