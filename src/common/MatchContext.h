#pragma once
// What one match scene holds for its components instead of globals: its event hub, what the
// game being played is like, and the match's own flags (the scores, the winner). It lives in the
// scene, made the first time a component of the scene asks for it, and goes with the scene; two
// scenes, in one engine or in two, never share one.

#include "common/BaseGameManager.h"
#include "common/GameTraits.h"
#include "common/MatchEnd.h"

namespace platform {
class Component;
class Scene;
}  // namespace platform

class MatchContext {
public:
    // The context of `scene`, made on the first call.
    static MatchContext& of(platform::Scene& scene);
    // The context of the scene the component's object is in.
    static MatchContext& of(const platform::Component& component);

    BaseGameManager hub;
    // The game this scene plays, as its rule set (or the scene) describes it; set while the
    // scene is built.
    GameTraits game;
    // Scores of seat 0 and seat 1; kept after the match for the result screen.
    int puntosP1 = 0;
    int puntosP2 = 0;
    // -1 undecided, else the winning seat.
    int winner = -1;
    // Why the match was decided; kept, like the winner, for the result screen.
    MatchEnd end = MatchEnd::Undecided;

private:
    // The run's listeners are attached once the scene is the active one: a scene built in the
    // background must not take them from the scene still being played.
    bool listenersAttached_ = false;
};

// The hub of the component's scene: the one its events are raised on and heard from.
BaseGameManager& hubOf(const platform::Component& component);
BaseGameManager& hubOf(platform::Scene& scene);
