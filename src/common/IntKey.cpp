/*
 * Reads an integer setting and falls back to the caller's absent value when the key is missing or
 * holds something outside its list, which it also drops.
 */
#include "common/IntKey.h"

#include "platform/engine/Engine.h"

std::string IntKey::allowed() const {
    if (count_ == 0) return "any integer";
    std::string list = std::to_string(values_[0]);
    // Only the last value is joined with "or": 3, 5, 6, 7 gives "3, 5, 6 or 7".
    for (std::size_t i = 1; i < count_; ++i)
        list += (i + 1 == count_ ? " or " : ", ") + std::to_string(values_[i]);
    return list;
}

int IntKey::read(platform::Engine& engine, int absent) const {
    const platform::Settings& settings = engine.settings();
    if (!settings.hasKey(name)) return absent;
    // A key of the other type reads as whatever default is asked for.
    if (settings.getInt(name, 0) == 0 && settings.getInt(name, 1) == 1) {
        // A stored integer answers the same whatever the default, so getting back 0 and then 1
        // shows that none is there.
        drop(engine, "the float " + text(settings.getFloat(name)), allowed(),
             std::to_string(absent));
        return absent;
    }
    const int value = settings.getInt(name);
    if (holds(value)) return value;
    drop(engine, std::to_string(value), allowed(), std::to_string(absent));
    return absent;
}
