#pragma once
// SDL's file-writing audio driver for the length of a test: a device opened meanwhile (as
// openDevice opens the SDL mixer for an engine) writes what it plays to a file of 16-bit
// frames, which the test reads back and measures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

    // The written frames, each the larger magnitude of its `channels` samples, 0..1.
    std::vector<float> levels(int channels) const {
        std::ifstream in(path_, std::ios::binary);
        std::vector<std::int16_t> samples;
        for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
        std::vector<float> out(samples.size() / std::size_t(channels), 0.0f);
        for (std::size_t i = 0; i < out.size() * std::size_t(channels); ++i) {
            float& level = out[i / std::size_t(channels)];
            level = std::max(level, std::abs(float(samples[i])) / 32768.0f);
        }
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

    std::string path_;
    std::optional<std::string> driver_, file_;
};
