/*
 * Treats the stored volume as a switch: anything but zero is on, and toggling writes only 0 or 1,
 * so a stored 0.4 comes back as 1.
 */
#include "ui/SoundSwitch.h"

#include "common/MatchContext.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"

bool SoundSwitch::isOn(platform::Engine& engine) {
    return SettingsKeys::AudioVolume.read(engine, 1.0f) != 0.0f;
}

bool SoundSwitch::toggle(platform::Engine& engine) {
    const bool on = !isOn(engine);
    engine.settings().setFloat(SettingsKeys::AudioVolume, on ? 1.0f : 0.0f);
    hubOf(engine.activeScene()).toggleAudio();
    return on;
}
