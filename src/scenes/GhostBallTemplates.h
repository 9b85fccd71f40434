#pragma once
// The ghost-ball templates of the shot preview and the shot search, loaded by name: a ball the
// size and material of a real one, on a ghost layer, with a PoolGhostBall and no mesh renderer.

#include "platform/platform.h"

class GhostBallTemplates {
public:
    // The ghost cue ball, on layer 14 ("GhostWhite").
    static constexpr const char* kCueGhost = "GhostCueBall";
    // The ghost object ball, on layer 13 ("GhostBall").
    static constexpr const char* kObjectGhost = "GhostObjectBall";

    static void registerAll(platform::Engine& engine);
    // A ghost's body without its ghost component: the shot search gives its own pair a ghost
    // component of its own kind.
    static platform::GameObject& body(platform::Scene& scene, const char* name, int layer);
};
