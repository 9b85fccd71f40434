/*
 * Handles a stored value its key may not hold: a warning that names the value, then its removal.
 */
#include "common/SettingKey.h"

#include <sstream>

#include "platform/engine/Engine.h"

void SettingKey::drop(platform::Engine& engine, const std::string& stored,
                      const std::string& allowed, const std::string& absent) const {
    engine.log().warning("settings: the stored \"" + std::string(name) + "\" is " + stored +
                         ", not " + allowed + "; it reads as " + absent +
                         " and is dropped from the store");
    // Deletes the whole key, so a later hasKey fails and the warning is not repeated.
    engine.settings().deleteKey(name);
}

std::string SettingKey::text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
