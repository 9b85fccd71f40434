/*
 * Reads a float setting, falling back to the caller's value when the stored one has the wrong type
 * or range.
 */
#include "common/FloatKey.h"

#include "platform/engine/Engine.h"

std::string FloatKey::allowed() const {
    return "a float from " + text(lowest_) + " to " + text(highest_);
}

// A stored float ignores the default asked for: 0 gives 0 both times and passes the type test,
// while an integer echoes 0, then 1.
float FloatKey::read(platform::Engine& engine, float absent) const {
    const platform::Settings& settings = engine.settings();
    if (!settings.hasKey(name)) return absent;
    // A key of the other type reads as whatever default is asked for.
    if (settings.getFloat(name, 0.0f) == 0.0f && settings.getFloat(name, 1.0f) == 1.0f) {
        drop(engine, "the integer " + std::to_string(settings.getInt(name)), allowed(),
             text(absent));
        return absent;
    }
    const float value = settings.getFloat(name);
    if (holds(value)) return value;
    drop(engine, text(value), allowed(), text(absent));
    return absent;
}
