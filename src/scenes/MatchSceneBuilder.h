#pragma once
// A match scene: the event system (first, so that it updates before the game), the table, the
// cue hanging under the cue ball with its shot preview, the in-match controls, the referee of
// the game's rule set, the player spawner that creates the players from the stored match
// request, and the start and result screen over it all.

#include <string>

#include "common/GameTraits.h"
#include "platform/platform.h"
#include "scenes/CueBuilder.h"
#include "scenes/TableDef.h"

class PoolCue;
class PoolGameScript;

struct MatchDef {
    TableDef table = TableDef::eightBall();
    CueBuilder::Kind cue = CueBuilder::Kind::EightBall;
    // Prefix of the computer player's template name.
    std::string aiToSpawn = "8Ball";
};

class MatchSceneBuilder {
public:
    // Builds the match refereed by the rule set `Rules` and returns the referee, for the scene
    // to set what its game needs.
    template <class Rules>
    static Rules& build(platform::Scene& scene, const MatchDef& def) {
        // First: the table's pieces ask what game they are part of as they are made.
        describeGame(scene, Rules::kGame);
        const Pieces pieces = buildTable(scene, def);
        Rules& referee = pieces.manager->addComponent<Rules>();
        finish(scene, def, pieces, referee);
        return referee;
    }

private:
    // What the referee is given.
    struct Pieces {
        PoolCue* cue = nullptr;
        platform::GameObject* fireButton = nullptr;
        // The referee's object.
        platform::GameObject* manager = nullptr;
    };

    static void describeGame(platform::Scene& scene, const GameTraits& game);
    // For games without stripes and solids: the pocketed-ball icons of pool would hand the
    // players groups and show pool balls on the pause screen.
    static void hideGroupIcons(platform::Scene& scene);
    // Everything before the referee.
    static Pieces buildTable(platform::Scene& scene, const MatchDef& def);
    // Wires the referee and adds the player spawner and the start and result screen.
    static void finish(platform::Scene& scene, const MatchDef& def, const Pieces& pieces,
                       PoolGameScript& referee);
};
