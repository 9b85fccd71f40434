/*
 * Each start is recorded whether or not a device is present, so the record grows the same way in a
 * silent run; volume changes and stops go straight to the device and leave no trace in it.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

AudioOutput::~AudioOutput() = default;

AudioOutput::Voice AudioOutput::start(std::shared_ptr<const AudioClip> clip, float volume,
                                      double time, bool oneShot, bool loop, bool music,
                                      float pan) {
    pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const Voice voice = device_ ? device_->play(clip, volume, loop, music, pan) : 0;
    // The device has had the clip by now; the move leaves the parameter empty.
    played_.push_back({std::move(clip), volume, time, oneShot, music, voice, pan});
    // Trim in halves so that recording stays amortised constant.
    if (played_.size() > 2 * kKeep) played_.erase(played_.begin(), played_.end() - kKeep);
    return voice;
}

void AudioOutput::setVolume(Voice voice, float volume) {
    if (device_) device_->setVolume(voice, volume);
}

void AudioOutput::stop(Voice voice) {
    if (device_) device_->stop(voice);
}

// Counts only what the record still holds: the 8193rd entry makes start() drop the oldest 4097 and
// keep 4096.
std::size_t AudioOutput::count(std::string_view clipName) const {
    return std::size_t(std::count_if(played_.begin(), played_.end(), [&](const Played& p) {
        return p.clip && p.clip->name() == clipName;
    }));
}

void AudioOutput::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
}

}  // namespace platform
