/*
 * Builds the object ghost first and the cue ghost second, and returns them only once both have
 * passed the same check. A failure at either step ends in an empty optional, and the step that
 * fails logs the warning, so the caller needs only to test the result.
 */
#include "cue/GhostPair.h"

#include "cue/PoolGhostBall.h"

namespace {

platform::GameObject* makeGhost(platform::Component& owner, const std::string& who,
                                const std::string& otherwise, const std::string& templateName,
                                platform::Vec3 at) {
    platform::Engine& engine = owner.engine();
    platform::GameObject* ghost =
        engine.instantiate(templateName, at, owner.transform().rotation());
    if (!ghost) {
        engine.log().warning(who + ": no template named '" + templateName + "'; " + otherwise);
        return nullptr;
    }
    // A ghost leaves this function only with both components, so the pair's user can rely on
    // finding them.
    if (ghost->getComponent<PoolGhostBall>() && ghost->getComponent<platform::Rigidbody>())
        return ghost;
    engine.log().warning(who + ": template '" + templateName +
                         "' lacks a PoolGhostBall or a Rigidbody; " + otherwise);
    engine.destroy(*ghost);
    return nullptr;
}

}  // namespace

std::optional<GhostPair> GhostPair::make(platform::Component& owner, const std::string& who,
                                         const std::string& otherwise,
                                         const std::string& objectTemplate, platform::Vec3 objectAt,
                                         const std::string& cueTemplate, platform::Vec3 cueAt) {
    platform::GameObject* choque = makeGhost(owner, who, otherwise, objectTemplate, objectAt);
    // Nothing exists yet if this first ghost fails, so there is nothing to undo; a failure of the
    // second leaves just this one to destroy.
    if (!choque) return std::nullopt;
    platform::GameObject* blanca = makeGhost(owner, who, otherwise, cueTemplate, cueAt);
    if (!blanca) {
        owner.engine().destroy(*choque);
        return std::nullopt;
    }
    return GhostPair{choque, blanca};
}
