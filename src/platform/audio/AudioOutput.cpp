#include "platform/audio/AudioOutput.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace platform {

void AudioOutput::record(std::shared_ptr<const AudioClip> clip, float volume, double time,
                         bool oneShot) {
    played_.push_back({std::move(clip), volume, time, oneShot});
    // Trim in halves so that recording stays amortised constant.
    if (played_.size() > 2 * kKeep) played_.erase(played_.begin(), played_.end() - kKeep);
}

std::size_t AudioOutput::count(std::string_view clipName) const {
    return std::size_t(std::count_if(played_.begin(), played_.end(), [&](const Played& p) {
        return p.clip && p.clip->name() == clipName;
    }));
}

}  // namespace platform
