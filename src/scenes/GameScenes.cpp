#include "scenes/GameScenes.h"

#include "common/SceneIndex.h"
#include "display/RotateDevice.h"
#include "display/SetFramerate.h"
#include "look/LookAssets.h"
#include "look/TableLook.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/MatchSceneBuilder.h"
#include "scenes/PlayerTemplates.h"
#include "ui/preGameScene.h"

void GameScenes::registerAll(platform::Engine& engine) {
    platform::SceneTable& scenes = engine.sceneTable();
    scenes.add(SceneIndex::Start, "Start", &GameScenes::buildStart);
    scenes.add(SceneIndex::EightBallRace, "8BallRace", &GameScenes::buildEightBallMatch);
    scenes.add(SceneIndex::EightBallClassic, "8BallClassic", &GameScenes::buildEightBallMatch);
    scenes.add(SceneIndex::Snooker, "Snooker", &GameScenes::buildSnookerMatch);
    GhostBallTemplates::registerAll(engine);
    PlayerTemplates::registerAll(engine);
    LookAssets::install(engine);
}

void GameScenes::buildStart(platform::Scene& scene) {
    scene.createObject("preGameScene").addComponent<preGameScene>();
    scene.createObject("RotateDevice").addComponent<RotateDevice>();
    scene.createObject("SetFramerate").addComponent<SetFramerate>();
}

void GameScenes::buildEightBallMatch(platform::Scene& scene) {
    MatchSceneBuilder::build(scene, MatchDef{});
    TableLook::dress(scene);
}

void GameScenes::buildSnookerMatch(platform::Scene& scene) {
    MatchDef def;
    def.table = TableDef::snooker();
    // Every ball may be struck first until the snooker rules judge it.
    def.cue = CueBuilder::Kind::Any;
    def.aiToSpawn = "Snooker";
    MatchSceneBuilder::build(scene, def);
    TableLook::dress(scene);
}
