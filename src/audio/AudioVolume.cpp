#include "audio/AudioVolume.h"

#include "common/MatchContext.h"
#include "common/SettingsKeys.h"

void AudioVolume::awake() {
    source_ = getComponent<platform::AudioSource>();
    if (source_)
        m_initalVol = source_->volume();
    else
        engine().log().warning("AudioVolume on '" + gameObject().name() +
                               "': the object has no audio source to set");
    onSetAudioVolume();
}

void AudioVolume::onEnable() {
    hubOf(*this).onToggleAudio.subscribe(this, &AudioVolume::onSetAudioVolume);
}

void AudioVolume::onDisable() {
    hubOf(*this).onToggleAudio.unsubscribe(this, &AudioVolume::onSetAudioVolume);
}

void AudioVolume::onSetAudioVolume() {
    if (!source_) return;
    // Through the key: a stored value that cannot be heard (below 0, NaN) is dropped, so the
    // sound plays as the options show it, on.
    source_->setVolume(SettingsKeys::AudioVolume.read(engine(), 1.0f) * m_initalVol);
}
