/*
 * Turns the stored switches and volumes into one gain per channel, and changes them for the
 * options. Nothing is cached: each query reads the settings again, so a change is stored first and
 * then announced on the active scene's hub.
 */
#include "audio/SoundMix.h"

#include "common/MatchContext.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"

namespace {

const IntKey& switchOf(SoundMix::Channel c) {
    return c == SoundMix::Channel::Music ? SettingsKeys::MusicOn : SettingsKeys::EffectsOn;
}

const FloatKey& volumeOf(SoundMix::Channel c) {
    return c == SoundMix::Channel::Music ? SettingsKeys::MusicVolume
                                         : SettingsKeys::EffectsVolume;
}

}  // namespace

bool SoundMix::isOn(platform::Engine& engine, Channel channel) {
    return switchOf(channel).read(engine, 1) != 0;
}

float SoundMix::volume(platform::Engine& engine, Channel channel) {
    return volumeOf(channel).read(engine, 1.0f);
}

float SoundMix::gain(platform::Engine& engine, Channel channel) {
    const float all = SettingsKeys::AudioVolume.read(engine, 1.0f);
    // Switching a channel off leaves its stored volume alone, so switching it on brings the old
    // level back.
    return isOn(engine, channel) ? all * volume(engine, channel) : 0.0f;
}

bool SoundMix::toggle(platform::Engine& engine, Channel channel) {
    const bool on = !isOn(engine, channel);
    engine.settings().setInt(switchOf(channel), on ? 1 : 0);
    // Raised after the store, since handlers run inside this call and read the settings anew.
    hubOf(engine.activeScene()).toggleAudio();
    return on;
}

float SoundMix::stepVolume(platform::Engine& engine, Channel channel) {
    const float now = volume(engine, channel);
    float next = kSteps[0];
    // From 0.5 the next is 0.75; from 1.0 no step is greater, so the initial 0.25 stands. The
    // margin makes 0.7499 count as 0.75 and move on to 1.0.
    for (const float step : kSteps)
        if (step > now + 1e-3f) {
            next = step;
            break;
        }
    engine.settings().setFloat(volumeOf(channel), next);
    hubOf(engine.activeScene()).toggleAudio();
    return next;
}
