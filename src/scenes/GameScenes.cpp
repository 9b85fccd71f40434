#include "scenes/GameScenes.h"

#include "common/SceneIndex.h"
#include "display/RotateDevice.h"
#include "display/SetFramerate.h"
#include "look/LookAssets.h"
#include "look/TableLook.h"
#include "rules/PoolGameScript8Ball.h"
#include "rules/PoolGameScript9Ball.h"
#include "rules/PoolGameScriptNormal.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/MatchSceneBuilder.h"
#include "scenes/PlayerTemplates.h"
#include "ui/BallIconScript.h"
#include "ui/preGameScene.h"

void GameScenes::registerAll(platform::Engine& engine) {
    platform::SceneTable& scenes = engine.sceneTable();
    scenes.add(SceneIndex::Start, "Start", &GameScenes::buildStart);
    scenes.add(SceneIndex::EightBallRace, "8BallRace", &GameScenes::buildRaceMatch);
    scenes.add(SceneIndex::EightBallClassic, "8BallClassic", &GameScenes::buildClassicMatch);
    scenes.add(SceneIndex::Snooker, "Snooker", &GameScenes::buildSnookerMatch);
    scenes.add(SceneIndex::NineBall, "NineBall", &GameScenes::buildNineBallMatch);
    GhostBallTemplates::registerAll(engine);
    PlayerTemplates::registerAll(engine);
    LookAssets::install(engine);
}

void GameScenes::buildStart(platform::Scene& scene) {
    scene.createObject("preGameScene").addComponent<preGameScene>();
    scene.createObject("RotateDevice").addComponent<RotateDevice>();
    scene.createObject("SetFramerate").addComponent<SetFramerate>();
}

void GameScenes::buildRaceMatch(platform::Scene& scene) {
    MatchSceneBuilder::build<PoolGameScript8Ball>(scene, MatchDef{}).totalGanarBolas = 8;
    TableLook::dress(scene);
}

void GameScenes::buildClassicMatch(platform::Scene& scene) {
    MatchSceneBuilder::build<PoolGameScriptNormal>(scene, MatchDef{});
    TableLook::dress(scene);
}

void GameScenes::buildSnookerMatch(platform::Scene& scene) {
    MatchDef def;
    def.table = TableDef::snooker();
    // Every ball may be struck first until the snooker rules judge it.
    def.cue = CueBuilder::Kind::Any;
    def.aiToSpawn = "Snooker";
    MatchSceneBuilder::build<PoolGameScript>(scene, def);
    TableLook::dress(scene);
}

void GameScenes::buildNineBallMatch(platform::Scene& scene) {
    MatchDef def;
    def.table = TableDef::nineBall();
    def.cue = CueBuilder::Kind::NineBall;
    def.aiToSpawn = "9Ball";
    MatchSceneBuilder::build<PoolGameScript9Ball>(scene, def);
    // Nine-ball has no groups: the stripes-and-solids icons would only mislead.
    for (const auto& o : scene.objects())
        if (auto* icons = o->getComponent<BallIconScript>()) icons->setEnabled(false);
    TableLook::dress(scene);
}
