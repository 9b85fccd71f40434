#include "scenes/MatchSceneBuilder.h"

#include "core/PlayerSpawner.h"
#include "core/PoolGameScript.h"
#include "cue/PoolCue.h"
#include "scenes/MatchAudio.h"
#include "scenes/MatchHud.h"
#include "scenes/TableBuilder.h"
#include "table/Constraint.h"
#include "table/WhiteBall.h"

void MatchSceneBuilder::build(platform::Scene& scene, const MatchDef& def) {
    scene.createObject("EventSystem").addComponent<platform::EventSystem>();
    TableBuilder::build(scene, def.table);
    PoolCue* cue = CueBuilder::build(scene, def.cue);
    platform::GameObject& fire = MatchHud::build(scene);

    // Until the rule sets exist the base referee judges every shot as its stand-in.
    auto& referee = scene.createObject("GameManager").addComponent<PoolGameScript>();
    referee.ButtonFire = &fire;
    referee.pb = cue;
    for (const auto& o : scene.objects())
        if (auto* white = o->getComponent<WhiteBall>())
            referee.ct = white->getComponent<Constraint>();

    scene.createObject("PlayerSpawner").addComponent<PlayerSpawner>().aiToSpawn = def.aiToSpawn;
    MatchAudio::build(scene);
}
