#pragma once
// SDL's file-writing audio driver for the length of a test: a device opened meanwhile (as
// openDevice opens the SDL mixer for an engine) writes what it plays to a file of 16-bit
// frames, which the test reads back and measures by the mixer's own count of frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/sdl/Mixer.h"
#include "platform/engine/Engine.h"

class DiskAudio {
public:
    explicit DiskAudio(const std::string& name)
        : path_(::testing::TempDir() + "billiards_" + name + ".raw"),
          driver_(saved("SDL_AUDIODRIVER")),
          file_(saved("SDL_DISKAUDIOFILE")) {
        std::filesystem::remove(path_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    }
    ~DiskAudio() {
        restore("SDL_AUDIODRIVER", driver_);
        restore("SDL_DISKAUDIOFILE", file_);
        std::filesystem::remove(path_);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    // Opens the SDL mixer on $SDL_AUDIODRIVER's driver (the disk's while a DiskAudio lives) and
    // hands it to the engine's output, which owns it; the mixer, or nullptr when none opened.
    static platform::Mixer* openDevice(platform::Engine& engine) {
        std::unique_ptr<platform::Mixer> mixer = platform::Mixer::open(engine.log());
        platform::Mixer* opened = mixer.get();
        engine.audio().setDevice(std::move(mixer));
        return opened;
    }

    const std::string& path() const { return path_; }
    bool written() const { return std::filesystem::exists(path_); }

    // Plays a mark of its own on `mixer`, just opened on this file and silent so far, and waits
    // until it has sounded. SDL writes whole buffers of silence to the file before the mixer
    // counts its first frame (while the device starts: none on an idle machine, a few on a
    // loaded one); where the mark lies in the file tells how many, so that levels() reads the
    // file by the mixer's frames.
    void mark(platform::Mixer& mixer) {
        buffer_ = mixer.bufferFrames();
        // Longer than a buffer, or the mixer would see it end before it counts its start.
        markFrames_ = 4 * buffer_;
        const auto clip = std::make_shared<const platform::AudioClip>(
            "DiskAudioMark", mixer.frequency(),
            std::vector<float>(std::size_t(markFrames_), kMarkLevel));
        const platform::Mixer::Voice voice = mixer.play(clip, 1, false, false, 0);
        ASSERT_NE(voice, 0u);
        // Only a stalled device takes this long.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((mixer.startFrame(voice) < 0 || mixer.isPlaying(voice)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        markStart_ = mixer.startFrame(voice);
        ASSERT_GE(markStart_, 0) << "the device never played the mark";
        ASSERT_FALSE(mixer.isPlaying(voice)) << "the device never finished the mark";
    }

    // The written frames, each the larger magnitude of its `channels` samples (or of channel
    // `only` alone, 0 the left), 0..1. After mark(), frame i is the mixer's frame i, with the
    // mark itself silenced.
    std::vector<float> levels(int channels, int only = -1) const {
        std::ifstream in(path_, std::ios::binary);
        std::vector<std::int16_t> samples;
        for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
        std::vector<float> out(samples.size() / std::size_t(channels), 0.0f);
        for (std::size_t i = 0; i < out.size() * std::size_t(channels); ++i) {
            if (only >= 0 && int(i % std::size_t(channels)) != only) continue;
            float& level = out[i / std::size_t(channels)];
            level = std::max(level, std::abs(float(samples[i])) / 32768.0f);
        }
        if (markStart_ < 0) return out;
        const auto heard = std::find_if(out.begin(), out.end(), [](float l) { return l > 0; });
        const std::int64_t lead = std::int64_t(heard - out.begin()) - markStart_;
        EXPECT_NEAR(heard == out.end() ? 0 : *heard, kMarkLevel, 0.01f) << "the mark is not first";
        EXPECT_GE(lead, 0);
        EXPECT_EQ(lead % buffer_, 0) << lead << " frames before the mixer's first";
        out.erase(out.begin(), out.begin() + std::clamp<std::int64_t>(lead, 0, long(out.size())));
        const auto from = std::size_t(std::min<std::int64_t>(markStart_, long(out.size())));
        const auto to =
            std::size_t(std::min<std::int64_t>(markStart_ + markFrames_, long(out.size())));
        std::fill(out.begin() + long(from), out.begin() + long(to), 0.0f);
        return out;
    }

    // The loudest frame in [from, to), 0 when the span is outside the file.
    static float peak(const std::vector<float>& levels, std::int64_t from, std::int64_t to) {
        const auto a = std::size_t(std::clamp<std::int64_t>(from, 0, std::int64_t(levels.size())));
        const auto b = std::size_t(std::clamp<std::int64_t>(to, 0, std::int64_t(levels.size())));
        return a < b ? *std::max_element(levels.begin() + long(a), levels.begin() + long(b)) : 0;
    }

private:
    static std::optional<std::string> saved(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }

    static constexpr float kMarkLevel = 0.5f;

    std::string path_;
    std::optional<std::string> driver_, file_;
    // Where the mark started by the mixer's count, -1 without one; its length; the device's
    // buffer, in frames.
    std::int64_t markStart_ = -1, markFrames_ = 0, buffer_ = 1;
};
