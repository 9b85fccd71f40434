/*
 * Finds or makes a scene's context and, once that scene is the active one, attaches the engine's
 * listeners to its hub.
 */
#include "common/MatchContext.h"

#include "common/HubListeners.h"
#include "platform/runtime.h"

MatchContext& MatchContext::of(platform::Scene& scene) {
    MatchContext& context = scene.context().findOrEmplace<MatchContext>();
    if (!context.listenersAttached_ && &scene == &scene.engine().activeScene()) {
        // Set before attaching, so that a listener asking for this context meanwhile does not
        // start a second attachment.
        context.listenersAttached_ = true;
        HubListeners::of(scene.engine()).attachAll(context.hub);
    }
    return context;
}

MatchContext& MatchContext::of(const platform::Component& component) {
    return of(component.scene());
}

BaseGameManager& hubOf(const platform::Component& component) {
    return MatchContext::of(component).hub;
}

BaseGameManager& hubOf(platform::Scene& scene) {
    return MatchContext::of(scene).hub;
}
