#include "scenes/GameScenes.h"

#include "scenes/TableBuilder.h"
#include "ui/SceneIndex.h"
#include "ui/preGameScene.h"

void GameScenes::registerAll(platform::Engine& engine) {
    platform::SceneTable& scenes = engine.sceneTable();
    scenes.add(SceneIndex::Start, "Start", &GameScenes::buildStart);
    scenes.add(SceneIndex::EightBallRace, "8BallRace", &GameScenes::buildEightBallTable);
    scenes.add(SceneIndex::EightBallClassic, "8BallClassic", &GameScenes::buildEightBallTable);
    scenes.add(SceneIndex::Snooker, "Snooker", &GameScenes::buildSnookerTable);
}

void GameScenes::buildStart(platform::Scene& scene) {
    scene.createObject("preGameScene").addComponent<preGameScene>();
}

void GameScenes::buildEightBallTable(platform::Scene& scene) {
    TableBuilder::build(scene, TableDef::eightBall());
}

void GameScenes::buildSnookerTable(platform::Scene& scene) {
    TableBuilder::build(scene, TableDef::snooker());
}
