#pragma once
// Where the game's audio sources send their sounds: every start of a clip is recorded, in order,
// with its volume and the game time (tests and headless runs read the record), and is heard
// through the sound device once one is handed over. Without a device the game runs the same,
// silent.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class AudioClip;

class AudioOutput {
public:
    using Voice = AudioDevice::Voice;

    struct Played {
        std::shared_ptr<const AudioClip> clip;
        // Effective volume 0..1: the source's volume, times the scale of a one-shot.
        float volume = 1;
        // Scaled game time of the start, seconds.
        double time = 0;
        // A one-shot (layered over the source) rather than the source's own clip.
        bool oneShot = false;
        // On the music stream rather than a channel of its own.
        bool music = false;
        // The sound on the device; 0 without one.
        Voice voice = 0;
        // Where it sounds between the left (-1) and the right (1) speaker.
        float pan = 0;
    };

    ~AudioOutput();

    // Records the start and hands it to the device; the voice is 0 when there is no device.
    Voice start(std::shared_ptr<const AudioClip> clip, float volume, double time, bool oneShot,
                bool loop = false, bool music = false, float pan = 0);
    // Calls on a voice that has ended, or on 0, do nothing.
    void setVolume(Voice voice, float volume);
    void stop(Voice voice);

    const std::vector<Played>& played() const { return played_; }
    // How many starts of the clip of that name are in the record.
    std::size_t count(std::string_view clipName) const;
    void clear() { played_.clear(); }

    // The device the starts are heard through from now on, in place of the one before; nullptr,
    // as when the system has none, leaves the game silent. Headless runs hand over none.
    void setDevice(std::unique_ptr<AudioDevice> device);
    void closeDevice() { setDevice(nullptr); }

private:
    // Only the newest starts are kept so that a long headless run stays small.
    static constexpr std::size_t kKeep = 4096;
    std::vector<Played> played_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace platform
