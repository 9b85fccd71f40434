#include "scenes/GameScenes.h"

#include "common/SceneIndex.h"
#include "display/RotateDevice.h"
#include "display/SetFramerate.h"
#include "look/LookAssets.h"
#include "look/TableLook.h"
#include "rules/PoolGameScript3Bandas.h"
#include "rules/PoolGameScriptSnooker.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/MatchSceneBuilder.h"
#include "scenes/PlayerTemplates.h"
#include "ui/BallIconScript.h"
#include "ui/preGameScene.h"

void GameScenes::registerAll(platform::Engine& engine) {
    platform::SceneTable& scenes = engine.sceneTable();
    scenes.add(SceneIndex::Start, "Start", &GameScenes::buildStart);
    scenes.add(SceneIndex::EightBallRace, "8BallRace", &GameScenes::buildEightBallMatch);
    scenes.add(SceneIndex::EightBallClassic, "8BallClassic", &GameScenes::buildEightBallMatch);
    scenes.add(SceneIndex::ThreeCushion, "3Cushion", &GameScenes::buildThreeCushionMatch);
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
    // The aim line takes every ball for a legal target; the referee judges the first one.
    def.cue = CueBuilder::Kind::Any;
    def.aiToSpawn = "Snooker";
    def.rules = [](platform::GameObject& o) -> PoolGameScript& {
        return o.addComponent<PoolGameScriptSnooker>();
    };
    MatchSceneBuilder::build(scene, def);
    // Snooker has no stripes and solids: the pocketed-ball icons of pool would hand the players
    // groups and show pool balls on the pause screen.
    for (const auto& o : scene.objects())
        if (auto* icons = o->getComponent<BallIconScript>()) {
            icons->setEnabled(false);
            if (icons->controlBall) icons->controlBall->setActive(false);
        }
    TableLook::dress(scene);
}

void GameScenes::buildThreeCushionMatch(platform::Scene& scene) {
    MatchDef def;
    def.table = TableDef::threeCushion();
    // Either object ball may be struck first.
    def.cue = CueBuilder::Kind::Any;
    def.aiToSpawn = "3Bandas";
    def.rules = [](platform::GameObject& o) -> PoolGameScript& {
        auto& rules = o.addComponent<PoolGameScript3Bandas>();
        rules.TotalCarambolas = 3;
        rules.debug = false;
        return rules;
    };
    MatchSceneBuilder::build(scene, def);
    TableLook::dress(scene);
}
