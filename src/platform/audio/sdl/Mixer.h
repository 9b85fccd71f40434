#pragma once
// The sound device on SDL_mixer: its channels for the sounds of the sources and its music stream
// for one piece at a time, fed with the game's own clips (each turned into the device's format
// once, on its first play). Every call is on the main thread; only the device clock and the
// latency figures are advanced by the device's own thread.
//
// Every clip is handed to SDL_mixer a quarter as loud as it is made, so that a crowd of sounds
// adds up below the 16-bit ceiling, and the mix is brought back up through a limiter that holds
// its peaks at -1 dBFS: a break's dozens of clicks at once are squeezed, never clipped.
//
// A machine without sound has no Mixer at all: open() says so in one line and the game runs
// silent on the record of AudioOutput alone.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace platform {

class Log;

struct MixerOptions {
    // Samples per second of the device.
    int frequency = 44100;
    // Frames per device buffer: a sound waits at most one buffer for the device's thread to
    // mix it. 512 at 44.1 kHz is 11.6 ms.
    int bufferFrames = 512;
    // Sounds mixed at once besides the music; a new one beyond them cuts the oldest.
    int channels = 32;
};

class Mixer final : public AudioDevice {
public:
    struct Latency {
        // Sounds that reached the device.
        long sounds = 0;
        // From the play call to the buffer that first carries the sound, seconds.
        double meanSeconds = 0;
        double maxSeconds = 0;
    };

    // Opens the system's sound device (SDL's choice, or $SDL_AUDIODRIVER); nullptr when there is
    // none, after one info line in `log` saying why.
    static std::unique_ptr<Mixer> open(Log& log, const MixerOptions& options = {});
    ~Mixer() override;

    // A voice other than the music takes a free channel; with none free, the one started
    // longest ago makes way. A clip that cannot be played is said once in the log.
    Voice play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, bool music,
               float pan) override;
    void setVolume(Voice voice, float volume) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const;

    // What the device took: its driver's name, samples per second, output channels, frames per
    // buffer.
    const std::string& driver() const;
    int frequency() const;
    int outputChannels() const;
    int bufferFrames() const;
    // Frames handed to the device so far: on SDL's disk driver, the frames written to its file.
    std::int64_t framesMixed() const;
    // The device frame at which `voice` first sounded; -1 until it has been mixed, and for the
    // oldest voices once many newer ones have started.
    std::int64_t startFrame(Voice voice) const;
    Latency latency() const;
    // The limiter's deepest cut so far, 0..1 (1: the mix never needed one).
    float lowestGain() const;

private:
    struct Device;
    explicit Mixer(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
};

}  // namespace platform
