#pragma once
// What the game's audio sources would be heard playing: every start of a clip, in order, with
// its volume and the game time. The mixer that turns this into sound plugs in behind it; tests
// and headless runs read the record.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip;

class AudioOutput {
public:
    struct Played {
        std::shared_ptr<const AudioClip> clip;
        // Effective volume 0..1: the source's volume, times the scale of a one-shot.
        float volume = 1;
        // Scaled game time of the start, seconds.
        double time = 0;
        // A one-shot (layered over the source) rather than the source's own clip.
        bool oneShot = false;
    };

    void record(std::shared_ptr<const AudioClip> clip, float volume, double time, bool oneShot);
    const std::vector<Played>& played() const { return played_; }
    // How many starts of the clip of that name are in the record.
    std::size_t count(std::string_view clipName) const;
    void clear() { played_.clear(); }

private:
    // Only the newest starts are kept so that a long headless run stays small.
    static constexpr std::size_t kKeep = 4096;
    std::vector<Played> played_;
};

}  // namespace platform
