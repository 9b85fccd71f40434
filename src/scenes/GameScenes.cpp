/*
 * Registers the game's scenes with the engine and builds the start scene and the five match
 * scenes. Registration hands over only builder functions, and a scene's objects come into being
 * when its builder runs. Each match builder picks one of two rules classes by the run's
 * officialRules flag, has MatchSceneBuilder assemble the scene from a MatchDef, sets what that
 * rules object still needs, and dresses the table last. The flag is read on each build, so a
 * change to it shows in the next match scene built.
 */
#include "scenes/GameScenes.h"

#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "display/RotateDevice.h"
#include "display/SetFramerate.h"
#include "look/LookAssets.h"
#include "look/TableLook.h"
#include "rules/OfficialEightBall.h"
#include "rules/OfficialNineBall.h"
#include "rules/OfficialRace.h"
#include "rules/OfficialSnooker.h"
#include "rules/OfficialThreeCushion.h"
#include "rules/PoolGameScript3Bandas.h"
#include "rules/PoolGameScript8Ball.h"
#include "rules/PoolGameScript9Ball.h"
#include "rules/PoolGameScriptNormal.h"
#include "rules/PoolGameScriptSnooker.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/MatchSceneBuilder.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/SplashScene.h"
#include "scenes/TutorialScene.h"
#include "ui/preGameScene.h"

void GameScenes::registerAll(platform::Engine& engine) {
    platform::SceneTable& scenes = engine.sceneTable();
    scenes.add(SceneIndex::Start, "Start", &GameScenes::buildStart);
    scenes.add(SceneIndex::Splash, "Splash", &SplashScene::build);
    scenes.add(SceneIndex::Menu, "Menu", &MenuScene::build);
    scenes.add(SceneIndex::EightBallRace, "8BallRace", &GameScenes::buildRaceMatch);
    scenes.add(SceneIndex::Tutorial, "Tutorial", &TutorialScene::build);
    scenes.add(SceneIndex::EightBallClassic, "8BallClassic", &GameScenes::buildClassicMatch);
    scenes.add(SceneIndex::ThreeCushion, "3Cushion", &GameScenes::buildThreeCushionMatch);
    scenes.add(SceneIndex::Snooker, "Snooker", &GameScenes::buildSnookerMatch);
    scenes.add(SceneIndex::NineBall, "NineBall", &GameScenes::buildNineBallMatch);
    // Templates are found by name: the cue's shot preview is given only the ghost balls' names, so
    // these must be in the engine before a match uses them.
    GhostBallTemplates::registerAll(engine);
    PlayerTemplates::registerAll(engine);
    LookAssets::install(engine);
}

void GameScenes::buildStart(platform::Scene& scene) {
    MatchContext::of(scene).game.demonstration = true;
    scene.createObject("preGameScene").addComponent<preGameScene>();
    scene.createObject("RotateDevice").addComponent<RotateDevice>();
    scene.createObject("SetFramerate").addComponent<SetFramerate>();
    // Adds nothing in a build whose AdsAccount::shipped is false.
    AdsManagerObject::place(scene);
}

// The official rules take their foot spot from a second default MatchDef, equal to the one the
// table was built from, so spot and table agree. The other rules get a target of 8 instead.
void GameScenes::buildRaceMatch(platform::Scene& scene) {
    if (RunState::of(scene.engine()).officialRules)
        MatchSceneBuilder::build<OfficialRace>(scene, MatchDef{}).footSpot =
            MatchDef{}.table.footSpot();
    else
        MatchSceneBuilder::build<PoolGameScript8Ball>(scene, MatchDef{}).totalGanarBolas = 8;
    // Comes after the build because the look reads objects already in the scene, such as the
    // pocket markers.
    TableLook::dress(scene);
}

void GameScenes::buildClassicMatch(platform::Scene& scene) {
    if (RunState::of(scene.engine()).officialRules)
        MatchSceneBuilder::build<OfficialEightBall>(scene, MatchDef{}).footSpot =
            MatchDef{}.table.footSpot();
    else
        MatchSceneBuilder::build<PoolGameScriptNormal>(scene, MatchDef{});
    TableLook::dress(scene);
}

void GameScenes::buildSnookerMatch(platform::Scene& scene) {
    MatchDef def;
    def.table = TableDef::snooker();
    // The aim line takes every ball for a legal target; the referee judges the first one.
    def.cue = CueBuilder::Kind::Any;
    def.aiToSpawn = "Snooker";
    if (RunState::of(scene.engine()).officialRules)
        MatchSceneBuilder::build<OfficialSnooker>(scene, def);
    else
        MatchSceneBuilder::build<PoolGameScriptSnooker>(scene, def);
    TableLook::dress(scene);
}

void GameScenes::buildThreeCushionMatch(platform::Scene& scene) {
    MatchDef def;
    def.table = TableDef::threeCushion();
    // Either object ball may be struck first.
    def.cue = CueBuilder::Kind::Any;
    def.aiToSpawn = "3Bandas";
    if (RunState::of(scene.engine()).officialRules) {
        MatchSceneBuilder::build<OfficialThreeCushion>(scene, def);
    } else {
        // Held by reference, so the settings below reach the component in the scene and not a
        // copy.
        auto& rules = MatchSceneBuilder::build<PoolGameScript3Bandas>(scene, def);
        rules.TotalCarambolas = 3;
        rules.debug = false;
    }
    TableLook::dress(scene);
}

// The foot spot here comes from def.table, not from a default MatchDef as in the eight-ball
// scenes, so it stays with the nine-ball table if that table's measures change.
void GameScenes::buildNineBallMatch(platform::Scene& scene) {
    MatchDef def;
    def.table = TableDef::nineBall();
    def.cue = CueBuilder::Kind::NineBall;
    def.aiToSpawn = "9Ball";
    if (RunState::of(scene.engine()).officialRules)
        MatchSceneBuilder::build<OfficialNineBall>(scene, def).footSpot = def.table.footSpot();
    else
        MatchSceneBuilder::build<PoolGameScript9Ball>(scene, def);
    TableLook::dress(scene);
}
