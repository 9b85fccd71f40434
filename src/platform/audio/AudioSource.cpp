/*
 * Turns play, stop and volume calls into calls on the shared AudioOutput, keeping the voices it
 * returns so that later calls can reach them. The source's own clip has one voice, replaced at
 * each play(), while one-shots gather in a list. Whether a sound has ended is judged by the
 * unscaled clock and the clip's length, never by asking the device, so the answer is the same in a
 * silent run.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Systems.h"
#include "platform/runtime/Time.h"

namespace platform {

void AudioSource::setVolume(float volume) {
    // std::clamp would let a NaN through, so it is turned away first.
    if (!std::isfinite(volume)) {
        systems().log().warning("AudioSource.setVolume: volume must be finite; kept " +
                               std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioOutput& audio = systems().audio();
    audio.setVolume(voice_, volume_);
    pruneOneShots();
    // Each one-shot keeps its own scale: at source volume 0.5, one with scale 0.4 sounds at 0.2.
    for (const OneShot& s : oneShots_) audio.setVolume(s.voice, volume_ * s.scale);
}

bool AudioSource::mayPlay(const char* operation) const {
    if (isActiveAndEnabled()) return true;
    systems().log().warning(std::string("AudioSource.") + operation + " on '" + gameObject().name() +
                           "': the source is disabled; nothing played");
    return false;
}

void AudioSource::pruneOneShots() {
    const double now = systems().time().unscaledTime();
    std::erase_if(oneShots_, [now](const OneShot& s) { return s.endsAt <= now; });
}

void AudioSource::play() {
    if (!mayPlay("play")) return;
    if (!clip_) {
        systems().log().warning("AudioSource.play on '" + gameObject().name() +
                               "': no clip; nothing played");
        return;
    }
    AudioOutput& audio = systems().audio();
    // The previous run ends first, or the clip would overlap itself; a voice of 0 is ignored.
    audio.stop(voice_);
    playing_ = true;
    // Unscaled for isPlaying(), whereas the record gets the scaled game time.
    startedAt_ = systems().time().unscaledTime();
    voice_ = audio.start(clip_, volume_, systems().time().time(), false, loop_, music_);
}

void AudioSource::stop() {
    AudioOutput& audio = systems().audio();
    audio.stop(voice_);
    for (const OneShot& s : oneShots_) audio.stop(s.voice);
    oneShots_.clear();
    voice_ = 0;
    playing_ = false;
}

// A 2-second clip counts as playing until 2 unscaled seconds after play(), a looping one until
// stop().
bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    if (loop_) return true;
    return systems().time().unscaledTime() - startedAt_ < double(clip_->length());
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale,
                              float pan) {
    if (!clip) {
        systems().log().warning("AudioSource.playOneShot on '" + gameObject().name() +
                               "': no clip; nothing played");
        return;
    }
    if (!std::isfinite(volumeScale)) {
        systems().log().warning(
            "AudioSource.playOneShot: volume scale must be finite; nothing played");
        return;
    }
    if (!mayPlay("playOneShot")) return;
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // The length is read here because the clip is moved into start() next.
    const double endsAt = systems().time().unscaledTime() + double(clip->length());
    const AudioOutput::Voice voice =
        systems().audio().start(std::move(clip), volume_ * scale, systems().time().time(), true,
                                false, false, pan);
    // Ended one-shots leave first, so that they don't fill the 64 places and push out one still
    // sounding.
    pruneOneShots();
    if (voice == 0) return;
    // More than the device has channels have been cut by the newer ones.
    if (oneShots_.size() >= kOneShotsFollowed) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({voice, scale, endsAt});
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace platform
