#include "core/LevelLoader.h"

#include <string>
#include <utility>

#include "common/MatchContext.h"
#include "common/SettingsKeys.h"
#include "core/MatchPlayers.h"

void LevelLoader::onEnable() {
    hubOf(*this).onConnect.subscribe(this, &LevelLoader::connect);
}

void LevelLoader::onDisable() {
    hubOf(*this).onConnect.unsubscribe(this, &LevelLoader::connect);
}

void LevelLoader::connect(bool, int levelToLoad, int nomHumans, int nomAI, int modoGame,
                          int AIlevel, int rankChampionship) {
    // A request the store could not keep would carry over into later runs: it is refused whole,
    // before anything of it is stored.
    const MatchPlayers players{nomHumans, nomAI};
    std::string refusal;
    if (!players.fits()) refusal = players.describe() + " do not fit at the table";
    for (const auto& [key, value] :
         {std::pair{SettingsKeys::modoGame, modoGame}, std::pair{SettingsKeys::AIlevel, AIlevel},
          std::pair{SettingsKeys::RankChamp, rankChampionship}}) {
        if (refusal.empty() && !key.holds(value)) {
            // A char, not a one-letter string: GCC 12 at -O3 warns falsely here (-Wrestrict).
            refusal = '"' + std::string(key.name) + "\" " + std::to_string(value) + " is not " +
                      key.allowed();
        }
    }
    if (!refusal.empty()) {
        engine().log().error("LevelLoader: match request refused: " + refusal);
        return;
    }
    players.store(engine());
    platform::Settings& settings = engine().settings();
    settings.setInt(SettingsKeys::modoGame, modoGame);
    settings.setInt(SettingsKeys::AIlevel, AIlevel);
    settings.setInt(SettingsKeys::RankChamp, rankChampionship);
    // An index outside the build is refused with a log line; the stored request stays.
    engine().loadScene(levelToLoad);
}
