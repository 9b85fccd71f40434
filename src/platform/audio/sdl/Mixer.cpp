#include "platform/audio/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The slot of the music stream in a voice; channels are 0 up.
constexpr std::uint32_t kMusicSlot = 0xFFFF;
// Start frames kept for startFrame(): a few minutes of a busy match.
constexpr std::size_t kStartsKept = 4096;
// A voice that has not sounded after this long never will (stopped first, or shorter than a
// buffer): its latency is not counted.
constexpr double kPendingSeconds = 1.0;

Mixer::Voice encode(std::uint32_t slot, std::uint32_t generation) {
    return (Mixer::Voice(generation) << 32) | Mixer::Voice(slot + 1);
}
std::uint32_t slotOf(Mixer::Voice voice) {
    return std::uint32_t(voice & 0xFFFFFFFFu) - 1;
}
std::uint32_t generationOf(Mixer::Voice voice) {
    return std::uint32_t(voice >> 32);
}

// What a clip is scaled by on its way to SDL_mixer, whose sum of channels saturates at 16 bits:
// four full-scale sounds at once still add up without clipping, at the cost of two bits of a
// clip's resolution. The limiter's make-up gain brings the mix back to the clips' own level.
constexpr float kHeadroom = 0.25f;
constexpr float kMakeUp = 1 / kHeadroom;
// The mix's peaks stay at -1 dBFS.
const float kCeiling = std::pow(10.0f, -1.0f / 20);
// A squeezed mix comes back to full gain over this, seconds: slow enough that the gain does not
// follow a click's own waveform, quick enough that the next shot is heard at its level.
constexpr float kReleaseSeconds = 0.08f;

int mixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void put16(std::vector<Uint8>& bytes, std::size_t at, std::uint16_t v) {
    bytes[at] = Uint8(v & 0xFF);
    bytes[at + 1] = Uint8(v >> 8);
}
void put32(std::vector<Uint8>& bytes, std::size_t at, std::uint32_t v) {
    put16(bytes, at, std::uint16_t(v & 0xFFFF));
    put16(bytes, at + 2, std::uint16_t(v >> 16));
}

// A 16-bit mono PCM wave file in memory: the one form both of SDL_mixer's loaders take from
// memory and convert to the device's format.
std::vector<Uint8> waveBytes(const AudioClip& clip) {
    const std::vector<float>& samples = clip.samples();
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<Uint8> bytes(44 + dataBytes);
    std::memcpy(&bytes[0], "RIFF", 4);
    put32(bytes, 4, 36 + dataBytes);
    std::memcpy(&bytes[8], "WAVEfmt ", 8);
    put32(bytes, 16, 16);
    put16(bytes, 20, 1);  // PCM
    put16(bytes, 22, 1);  // mono
    put32(bytes, 24, std::uint32_t(clip.frequency()));
    put32(bytes, 28, std::uint32_t(clip.frequency() * 2));
    put16(bytes, 32, 2);
    put16(bytes, 34, 16);
    std::memcpy(&bytes[36], "data", 4);
    put32(bytes, 40, dataBytes);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        put16(bytes, 44 + 2 * i, std::uint16_t(std::int16_t(std::lround(s * kHeadroom * 32767))));
    }
    return bytes;
}

// ALSA's library reports its search for a sound card on standard error, line after line, on a
// machine that has none. The console stays quiet: SDL's own error says why, in the notice.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// What SDL says while the device opens (the disk driver announces itself loudly) is kept, to go
// into the game's log as debug lines once standard error is back, rather than onto the console.
class SdlLines {
public:
    SdlLines() {
        SDL_LogGetOutputFunction(&previous_, &previousData_);
        SDL_LogSetOutputFunction(&keep, &lines_);
    }
    ~SdlLines() { SDL_LogSetOutputFunction(previous_, previousData_); }
    SdlLines(const SdlLines&) = delete;
    SdlLines& operator=(const SdlLines&) = delete;

    void writeTo(Log& log) {
        for (std::string& line : lines_) log.debug("audio: SDL: " + std::move(line));
        lines_.clear();
    }

private:
    static void SDLCALL keep(void* lines, int, SDL_LogPriority, const char* message) {
        static_cast<std::vector<std::string>*>(lines)->emplace_back(message);
    }
    std::vector<std::string> lines_;
    SDL_LogOutputFunction previous_ = nullptr;
    void* previousData_ = nullptr;
};

// SDL_mixer has one device per process.
std::atomic<bool> deviceOpen{false};

}  // namespace

struct Mixer::Device {
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        // The music stream reads its wave from here for as long as it lives.
        std::vector<Uint8> musicBytes;
        // SDL_mixer refused it as music or as an effect: it is not tried, or reported, again.
        bool musicFailed = false, chunkFailed = false;
    };
    struct Pending {
        Voice voice;
        // -1 for the music stream.
        int channel;
        Clock::time_point called;
    };

    explicit Device(Log& l) : log(l) {}

    Sound* soundFor(const std::shared_ptr<const AudioClip>& clip, bool music);
    // Frees the clips nobody else holds once they no longer sound.
    void purge();
    bool sounding(const AudioClip* clip) const;
    bool current(Voice voice) const;
    void addPending(Voice voice, int channel);
    static void SDLCALL postMix(void* self, Uint8* stream, int bytes);

    Log& log;
    std::string driver;
    int frequency = 0;
    int outputChannels = 0;
    int bufferFrames = 0;
    std::unordered_map<const AudioClip*, Sound> sounds;
    // Per channel: the generation of its newest voice and the clip it carries.
    std::vector<std::uint32_t> generation;
    std::vector<const AudioClip*> channelClip;
    // Per channel, the count of plays when its sound started.
    std::vector<std::uint64_t> started;
    std::uint64_t plays = 0;
    std::uint32_t musicGeneration = 0;
    const AudioClip* musicClip = nullptr;

    // Shared with the device's thread. The main thread never calls SDL_mixer while holding
    // `mutex`: the device's thread takes it inside SDL's own audio lock.
    std::atomic<std::int64_t> framesMixed{0};
    mutable std::mutex mutex;
    std::vector<Pending> pending;
    std::deque<std::pair<Voice, std::int64_t>> starts;
    Latency latency;
    double latencySum = 0;

    // The limiter's gain, its release per frame, and its lowest gain so far; the device's thread
    // alone writes them.
    float gain = 1;
    float release = 0;
    std::atomic<float> lowestGain{1};
};

Mixer::Device::Sound* Mixer::Device::soundFor(const std::shared_ptr<const AudioClip>& clip,
                                              bool music) {
    Sound& sound = sounds[clip.get()];
    sound.clip = clip;
    bool& failed = music ? sound.musicFailed : sound.chunkFailed;
    if (failed) return nullptr;
    if (music && !sound.music) {
        sound.musicBytes = waveBytes(*clip);
        sound.music = Mix_LoadMUS_RW(
            SDL_RWFromConstMem(sound.musicBytes.data(), int(sound.musicBytes.size())), 1);
    } else if (!music && !sound.chunk) {
        const std::vector<Uint8> bytes = waveBytes(*clip);
        sound.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    }
    if ((music && sound.music) || (!music && sound.chunk)) return &sound;
    failed = true;
    log.warning("audio: clip '" + clip->name() + "' cannot be played: " + Mix_GetError());
    return nullptr;
}

bool Mixer::Device::sounding(const AudioClip* clip) const {
    if (clip == musicClip && Mix_PlayingMusic()) return true;
    for (std::size_t c = 0; c < channelClip.size(); ++c)
        if (channelClip[c] == clip && Mix_Playing(int(c))) return true;
    return false;
}

void Mixer::Device::purge() {
    for (auto it = sounds.begin(); it != sounds.end();) {
        Sound& s = it->second;
        if (s.clip.use_count() > 1 || sounding(it->first)) {
            ++it;
            continue;
        }
        if (s.chunk) Mix_FreeChunk(s.chunk);
        if (s.music) Mix_FreeMusic(s.music);
        for (const AudioClip*& c : channelClip)
            if (c == it->first) c = nullptr;
        if (musicClip == it->first) musicClip = nullptr;
        it = sounds.erase(it);
    }
}

bool Mixer::Device::current(Voice voice) const {
    if (voice == 0) return false;
    const std::uint32_t slot = slotOf(voice);
    if (slot == kMusicSlot) return generationOf(voice) == musicGeneration;
    return slot < generation.size() && generation[slot] == generationOf(voice);
}

void Mixer::Device::addPending(Voice voice, int channel) {
    std::lock_guard lock(mutex);
    pending.push_back({voice, channel, Clock::now()});
}

void SDLCALL Mixer::Device::postMix(void* self, Uint8* stream, int bytes) {
    auto& d = *static_cast<Device*>(self);
    // The frame's loudest channel sets the gain of all of them, so that a squeezed sound keeps
    // its place between the speakers. The gain drops at once to what holds the frame under the
    // ceiling and recovers smoothly.
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int channels = std::max(1, d.outputChannels);
    const int frames = bytes / (2 * channels);
    float lowest = d.lowestGain.load();
    for (int f = 0; f < frames; ++f) {
        Sint16* frame = samples + std::ptrdiff_t(f) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(float(frame[c])));
        peak *= kMakeUp / 32768.0f;
        d.gain += (1 - d.gain) * d.release;
        if (peak * d.gain > kCeiling) d.gain = kCeiling / peak;
        lowest = std::min(lowest, d.gain);
        const float scale = kMakeUp * d.gain;
        for (int c = 0; c < channels; ++c)
            frame[c] = Sint16(std::clamp(std::lround(float(frame[c]) * scale), -32767L, 32767L));
    }
    d.lowestGain.store(lowest);
    const std::int64_t before = d.framesMixed.load();
    const Clock::time_point now = Clock::now();
    {
        std::lock_guard lock(d.mutex);
        std::erase_if(d.pending, [&](const Pending& p) {
            const double waited = std::chrono::duration<double>(now - p.called).count();
            // A channel that plays now was started before this buffer was mixed: the caller
            // marks it pending first and starts it after, and starting waits for the mix.
            const bool mixed = p.channel < 0 || Mix_Playing(p.channel);
            if (mixed) {
                d.starts.emplace_back(p.voice, before);
                if (d.starts.size() > kStartsKept) d.starts.pop_front();
                ++d.latency.sounds;
                d.latencySum += waited;
                d.latency.maxSeconds = std::max(d.latency.maxSeconds, waited);
                d.latency.meanSeconds = d.latencySum / double(d.latency.sounds);
            }
            return mixed || waited > kPendingSeconds;
        });
    }
    d.framesMixed.store(before + bytes / (2 * d.outputChannels));
}

Mixer::Mixer(std::unique_ptr<Device> device) : device_(std::move(device)) {}

std::unique_ptr<Mixer> Mixer::open(Log& log, const MixerOptions& options) {
    auto notice = [&](const std::string& why) {
        log.info("audio: no sound device (" + why + "); the game plays silent");
        return nullptr;
    };
    if (deviceOpen.exchange(true)) return notice("the device is already open");
    std::string error;
    SdlLines said;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else if (Mix_OpenAudioDevice(
                       options.frequency, AUDIO_S16SYS, 2, options.bufferFrames, nullptr,
                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    said.writeTo(log);
    if (!error.empty()) {
        deviceOpen = false;
        return notice(error);
    }

    auto device = std::make_unique<Device>(log);
    Uint16 format = 0;
    Mix_QuerySpec(&device->frequency, &format, &device->outputChannels);
    device->driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
    device->bufferFrames = options.bufferFrames;
    device->release = 1 - std::exp(-1 / (kReleaseSeconds * float(std::max(1, device->frequency))));
    const int channels = Mix_AllocateChannels(std::max(1, options.channels));
    device->generation.assign(std::size_t(channels), 0);
    device->channelClip.assign(std::size_t(channels), nullptr);
    device->started.assign(std::size_t(channels), 0);
    Mix_SetPostMix(&Device::postMix, device.get());
    log.info("audio: " + device->driver + " device, " + std::to_string(device->frequency) +
             " Hz, " + std::to_string(device->outputChannels) + " channels, " +
             std::to_string(device->bufferFrames) + "-frame buffers, " + std::to_string(channels) +
             " voices and the music");
    return std::unique_ptr<Mixer>(new Mixer(std::move(device)));
}

Mixer::~Mixer() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, sound] : device_->sounds) {
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
        if (sound.music) Mix_FreeMusic(sound.music);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Mixer::Voice Mixer::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                         bool music, float pan) {
    Device& d = *device_;
    if (!clip || clip->samples().empty()) return 0;
    d.purge();
    Device::Sound* sound = d.soundFor(clip, music);
    if (!sound) return 0;
    if (music) {
        Mix_VolumeMusic(mixVolume(volume));
        if (Mix_PlayMusic(sound->music, loop ? -1 : 0) != 0) {
            d.log.warning("audio: music '" + clip->name() + "' cannot start: " + Mix_GetError());
            return 0;
        }
        d.musicClip = clip.get();
        const Voice voice = encode(kMusicSlot, ++d.musicGeneration);
        d.addPending(voice, -1);
        return voice;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Every channel sounds: the one started longest ago makes way. SDL_mixer's own choice
        // goes by milliseconds, and a break starts dozens of clicks within one.
        channel = int(std::min_element(d.started.begin(), d.started.end()) - d.started.begin());
        Mix_HaltChannel(channel);
    }
    d.started[std::size_t(channel)] = ++d.plays;
    const Voice voice = encode(std::uint32_t(channel), ++d.generation[std::size_t(channel)]);
    d.addPending(voice, channel);
    Mix_Volume(channel, mixVolume(volume));
    // The near speaker keeps the sound's full level and the far one loses it with the distance
    // from the middle: a sound in the middle is as loud as it was made. A channel keeps its
    // panning from one sound to the next, so every sound sets its own.
    const float side = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    Mix_SetPanning(channel, Uint8(std::lround(255 * std::min(1.0f, 1 - side))),
                   Uint8(std::lround(255 * std::min(1.0f, 1 + side))));
    if (Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0) < 0) {
        std::lock_guard lock(d.mutex);
        std::erase_if(d.pending, [&](const Device::Pending& p) { return p.voice == voice; });
        return 0;
    }
    d.channelClip[std::size_t(channel)] = clip.get();
    return voice;
}

void Mixer::setVolume(Voice voice, float volume) {
    if (!device_->current(voice)) return;
    if (slotOf(voice) == kMusicSlot)
        Mix_VolumeMusic(mixVolume(volume));
    else
        Mix_Volume(int(slotOf(voice)), mixVolume(volume));
}

void Mixer::stop(Voice voice) {
    if (!device_->current(voice)) return;
    if (slotOf(voice) == kMusicSlot)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(int(slotOf(voice)));
}

bool Mixer::isPlaying(Voice voice) const {
    if (!device_->current(voice)) return false;
    return slotOf(voice) == kMusicSlot ? Mix_PlayingMusic() != 0
                                       : Mix_Playing(int(slotOf(voice))) != 0;
}

const std::string& Mixer::driver() const {
    return device_->driver;
}
int Mixer::frequency() const {
    return device_->frequency;
}
int Mixer::outputChannels() const {
    return device_->outputChannels;
}
int Mixer::bufferFrames() const {
    return device_->bufferFrames;
}
std::int64_t Mixer::framesMixed() const {
    return device_->framesMixed.load();
}

std::int64_t Mixer::startFrame(Voice voice) const {
    std::lock_guard lock(device_->mutex);
    for (auto it = device_->starts.rbegin(); it != device_->starts.rend(); ++it)
        if (it->first == voice) return it->second;
    return -1;
}

float Mixer::lowestGain() const {
    return device_->lowestGain.load();
}

Mixer::Latency Mixer::latency() const {
    std::lock_guard lock(device_->mutex);
    return device_->latency;
}

}  // namespace platform
