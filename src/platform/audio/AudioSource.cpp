#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/runtime/Engine.h"

namespace platform {

void AudioSource::setVolume(float volume) {
    if (!std::isfinite(volume)) {
        engine().log().warning("AudioSource.setVolume: volume must be finite; kept " +
                               std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::mayPlay(const char* operation) const {
    if (isActiveAndEnabled()) return true;
    engine().log().warning(std::string("AudioSource.") + operation + " on '" + gameObject().name() +
                           "': the source is disabled; nothing played");
    return false;
}

void AudioSource::play() {
    if (!mayPlay("play")) return;
    if (!clip_) {
        engine().log().warning("AudioSource.play on '" + gameObject().name() +
                               "': no clip; nothing played");
        return;
    }
    playing_ = true;
    startedAt_ = engine().time().unscaledTime();
    engine().audio().record(clip_, volume_, engine().time().time(), false);
}

void AudioSource::stop() {
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    if (loop_) return true;
    return engine().time().unscaledTime() - startedAt_ < double(clip_->length());
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        engine().log().warning("AudioSource.playOneShot on '" + gameObject().name() +
                               "': no clip; nothing played");
        return;
    }
    if (!std::isfinite(volumeScale)) {
        engine().log().warning(
            "AudioSource.playOneShot: volume scale must be finite; nothing played");
        return;
    }
    if (!mayPlay("playOneShot")) return;
    engine().audio().record(std::move(clip), volume_ * std::clamp(volumeScale, 0.0f, 1.0f),
                            engine().time().time(), true);
}

void AudioSource::onDisable() {
    playing_ = false;
}

}  // namespace platform
