#pragma once
// The game each match scene of the build plays, for fixtures that build a bare table at a
// scene's index and want the pieces on it to behave as in that game: the scene builders put
// the rule set's description in the scene's context, and so does a fixture through this.

#include "common/GameTraits.h"
#include "common/MatchContext.h"
#include "common/SceneIndex.h"
#include "platform/platform.h"
#include "rules/PoolGameScript3Bandas.h"
#include "rules/PoolGameScript8Ball.h"
#include "rules/PoolGameScript9Ball.h"
#include "rules/PoolGameScriptNormal.h"
#include "rules/PoolGameScriptSnooker.h"

namespace test_support {

inline GameTraits gameOfScene(int index) {
    switch (index) {
        case SceneIndex::EightBallClassic:
            return PoolGameScriptNormal::kGame;
        case SceneIndex::ThreeCushion:
            return PoolGameScript3Bandas::kGame;
        case SceneIndex::Snooker:
            return PoolGameScriptSnooker::kGame;
        case SceneIndex::NineBall:
            return PoolGameScript9Ball::kGame;
        case SceneIndex::Tutorial:
            return GameTraits::tutorial();
        case SceneIndex::Start: {
            GameTraits start;
            start.demonstration = true;
            return start;
        }
        case SceneIndex::Menu: {
            // The menu's table is a demonstration: its cue ball slides along the table.
            GameTraits menu;
            menu.cueBallAlongTable = true;
            return menu;
        }
        default:
            return PoolGameScript8Ball::kGame;
    }
}

// Describes the game of scene `s` by its index; call it first in a fixture's scene builder.
inline void describeGameOf(platform::Scene& s) {
    MatchContext::of(s).game = gameOfScene(s.index());
}

}  // namespace test_support
