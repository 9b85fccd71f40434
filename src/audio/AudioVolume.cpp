/*
 * Keeps one audio source's volume equal to its starting volume times the stored sound settings.
 * The hub's audio event and a change of window attention both lead to the same recalculation,
 * which starts afresh from the starting volume.
 */
#include "audio/AudioVolume.h"

#include "common/MatchContext.h"
#include "audio/SoundMix.h"

void AudioVolume::awake() {
    source_ = getComponent<platform::AudioSource>();
    if (source_)
        m_initalVol = source_->volume();
    else
        engine().log().warning("AudioVolume on '" + gameObject().name() +
                               "': the object has no audio source to set");
    // Must follow the reading above: this call overwrites the source's volume.
    onSetAudioVolume();
}

void AudioVolume::onEnable() {
    hubOf(*this).onToggleAudio.subscribe(this, &AudioVolume::onSetAudioVolume);
}

void AudioVolume::onDisable() {
    hubOf(*this).onToggleAudio.unsubscribe(this, &AudioVolume::onSetAudioVolume);
}

void AudioVolume::update() {
    if (engine().input().attended() == attended_) return;
    attended_ = engine().input().attended();
    onSetAudioVolume();
}

void AudioVolume::onSetAudioVolume() {
    if (!source_) return;
    const bool music = source_->music();
    const float away = music && !attended_ ? kUnattendedMusic : 1.0f;
    const SoundMix::Channel channel = music ? SoundMix::Channel::Music : SoundMix::Channel::Effects;
    // Music starting at 0.5 with gain 0.8 plays at 0.4, unattended at 0.08.
    source_->setVolume(SoundMix::gain(engine(), channel) * m_initalVol * away);
}
