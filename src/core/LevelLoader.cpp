#include "core/LevelLoader.h"

#include "common/SettingsKeys.h"
#include "core/BaseGameManager.h"

void LevelLoader::onEnable() {
    BaseGameManager::onConnect.subscribe(this, &LevelLoader::connect);
}

void LevelLoader::onDisable() {
    BaseGameManager::onConnect.unsubscribe(this, &LevelLoader::connect);
}

void LevelLoader::connect(bool, int levelToLoad, int nomHumans, int nomAI, int modoGame,
                          int AIlevel, int rankChampionship) {
    platform::Settings& settings = engine().settings();
    settings.setInt(SettingsKeys::nomHumans, nomHumans);
    settings.setInt(SettingsKeys::nomAI, nomAI);
    settings.setInt(SettingsKeys::modoGame, modoGame);
    settings.setInt(SettingsKeys::AIlevel, AIlevel);
    settings.setInt(SettingsKeys::RankChamp, rankChampionship);
    // An index outside the build is refused with a log line; the stored request stays.
    engine().loadScene(levelToLoad);
}
