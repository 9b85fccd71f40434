#pragma once
// What AudioOutput needs of a sound device: starting a clip, and changing the volume of or
// stopping what it started. A backend (audio/sdl/) implements it; the code that picks the
// backend opens the device and hands it to the output, which owns it from then on.

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

class AudioDevice {
public:
    // A sound handed to the device; 0 is none. A handle whose sound has ended (its channel may
    // carry another sound by then) is ignored by every call.
    using Voice = std::uint64_t;

    virtual ~AudioDevice() = default;

    // Starts `clip` at `volume` (0..1), placed at `pan` between the left (-1) and the right (1)
    // speaker. A music voice replaces the music that is playing and sounds in the middle; any
    // other sounds beside the rest. 0 when the clip cannot be played.
    virtual Voice play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                       bool music, float pan) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void stop(Voice voice) = 0;

protected:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
};

}  // namespace platform
