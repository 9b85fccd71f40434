#include "core/PlayerSpawner.h"

#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/BaseGameManager.h"

void PlayerSpawner::start() {
    const platform::Settings& settings = engine().settings();
    int humans = settings.getInt(SettingsKeys::nomHumans);
    int computers = settings.getInt(SettingsKeys::nomAI);
    // The start scene's table is a demonstration: the computer plays itself.
    if (engine().activeScene().index() == SceneIndex::Start) {
        humans = 0;
        computers = 2;
    }
    for (int i = 1; i <= humans; ++i) spawn("HumanPlayer" + std::to_string(i));
    for (int j = 0; j < computers; ++j) spawn(aiToSpawn + "AIPlayer" + std::to_string(j));
    BaseGameManager::startGame();
}

void PlayerSpawner::spawn(const std::string& templateName) {
    if (!engine().instantiate(templateName, platform::Vec3(0), platform::Quat(1, 0, 0, 0)))
        engine().log().warning("PlayerSpawner: no player template named " + templateName);
}
