#pragma once
// A match scene: the event system (first, so that it updates before the game), the table, the
// cue hanging under the cue ball with its shot preview, the in-match controls, the referee
// and the player spawner that creates the players from the stored match request.

#include <string>

#include "platform/platform.h"
#include "scenes/CueBuilder.h"
#include "scenes/TableDef.h"

class PoolGameScript;

struct MatchDef {
    // Puts the game's rule set on the referee's object; the base referee when unset.
    using Rules = PoolGameScript& (*)(platform::GameObject& referee);
    Rules rules = nullptr;
    TableDef table = TableDef::eightBall();
    CueBuilder::Kind cue = CueBuilder::Kind::EightBall;
    // Prefix of the computer player's template name.
    std::string aiToSpawn = "8Ball";
};

class MatchSceneBuilder {
public:
    static void build(platform::Scene& scene, const MatchDef& def);
};
