#include "common/HubListeners.h"

#include <algorithm>

#include "common/MatchContext.h"
#include "platform/runtime.h"

HubListeners& HubListeners::of(platform::Engine& engine) {
    return engine.context().findOrEmplace<HubListeners>(engine);
}

HubSubscription HubListeners::add(Attach attach) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(attach), nullptr, {}});
    // Asking for the active scene's context attaches every listener to it, the new one too,
    // unless that was done before.
    BaseGameManager& active = MatchContext::of(engine_.activeScene()).hub;
    if (Listener& added = listeners_.back(); added.hub != &active) attachTo(added, active);
    return HubSubscription(alive_, [this, id] { remove(id); });
}

void HubListeners::remove(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void HubListeners::attachAll(BaseGameManager& hub) {
    // A listener hears one hub at a time: the scene it heard before is gone or going.
    for (Listener& l : listeners_) attachTo(l, hub);
}

void HubListeners::attachTo(Listener& listener, BaseGameManager& hub) {
    listener.current.clear();
    listener.hub = &hub;
    listener.current = listener.attach(hub);
}
