/*
 * Clears the store of unknown keys: each stored name is looked up in `all` by exact match, deleted
 * when not found, and counted for a single warning.
 */
#include "common/SettingsKeys.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"

std::size_t SettingsKeys::forgetOthers(platform::Engine& engine) {
    platform::Settings& settings = engine.settings();
    std::size_t forgotten = 0;
    for (const std::string& key : settings.keys()) {
        if (std::find(all.begin(), all.end(), key) != all.end()) continue;
        settings.deleteKey(key);
        ++forgotten;
    }
    // A store with nothing to forget logs nothing.
    if (forgotten > 0)
        engine.log().warning("settings: forgot " + std::to_string(forgotten) +
                             " stored keys that are none of the game's");
    return forgotten;
}
