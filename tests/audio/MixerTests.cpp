#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "DiskAudio.h"
#include "platform/platform.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;

// A steady tone at `amplitude`, long enough to outlast the test's waits.
std::shared_ptr<const AudioClip> tone(const char* name, float amplitude, float seconds = 2) {
    std::vector<float> samples(std::size_t(seconds * 44100));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2 * 3.14159265f * 440 * float(i) / 44100);
    return std::make_shared<const AudioClip>(name, 44100, std::move(samples));
}

void wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

TEST(Mixer, WithoutASoundDeviceTheGameSaysSoOnceAndRunsSilent) {
    DiskAudio disk("nodevice");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::Engine engine;
    EXPECT_EQ(DiskAudio::openDevice(engine), nullptr);
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_EQ(engine.log().levels()[0], platform::LogLevel::Info);
    EXPECT_TRUE(engine.log().contains("audio: no sound device ("));
    EXPECT_TRUE(engine.log().contains("); the game plays silent"));

    auto& source = engine.createObject("speaker").addComponent<AudioSource>();
    engine.frame(1.0f / 60);
    source.setClip(tone("music", 0.5f, 0.1f));
    source.play();
    source.playOneShot(tone("click", 0.5f, 0.05f), 0.5f);
    source.setVolume(0.2f);
    source.stop();
    ASSERT_EQ(engine.audio().played().size(), 2u);
    EXPECT_EQ(engine.audio().played()[0].voice, 0u);
    EXPECT_EQ(engine.log().lines().size(), 1u);
    EXPECT_FALSE(disk.written());
}

// On SDL's file-writing driver: a sound starts in the file where the device first mixed it, at
// its volume; a change of volume reaches it within a buffer, and so does a stop; the music has a
// stream of its own beside it.
TEST(Mixer, WhatASourcePlaysReachesTheDeviceAndFollowsItsVolume) {
    DiskAudio disk("mixer");
    platform::Engine engine;
    platform::Mixer* opened = DiskAudio::openDevice(engine);
    ASSERT_TRUE(opened);
    platform::Mixer& mixer = *opened;
    EXPECT_EQ(mixer.driver(), "disk");
    const std::int64_t buffer = mixer.bufferFrames();
    disk.mark(mixer);

    auto& source = engine.createObject("speaker").addComponent<AudioSource>();
    auto& radio = engine.createObject("radio").addComponent<AudioSource>();
    radio.setMusic(true);
    engine.frame(1.0f / 60);
    wait(0.05);
    source.setClip(tone("tone", 0.5f));
    source.play();
    const platform::Mixer::Voice voice = engine.audio().played().back().voice;
    wait(0.2);
    source.setVolume(0.25f);
    const std::int64_t quieter = mixer.framesMixed();
    wait(0.15);
    source.stop();
    const std::int64_t stopped = mixer.framesMixed();
    EXPECT_FALSE(mixer.isPlaying(voice));
    wait(0.1);
    radio.setClip(tone("song", 0.4f));
    radio.play();
    const platform::Mixer::Voice song = engine.audio().played().back().voice;
    wait(0.15);
    EXPECT_TRUE(mixer.isPlaying(song));
    const std::int64_t start = mixer.startFrame(voice), songStart = mixer.startFrame(song);
    const platform::Mixer::Latency latency = mixer.latency();
    engine.audio().closeDevice();

    const std::vector<float> level = disk.levels(2);
    ASSERT_GT(start, 0);
    EXPECT_EQ(DiskAudio::peak(level, 0, start), 0);
    EXPECT_NEAR(DiskAudio::peak(level, start, quieter), 0.5f, 0.02f);
    EXPECT_GT(DiskAudio::peak(level, start, start + 16), 0.01f);
    EXPECT_NEAR(DiskAudio::peak(level, quieter + 2 * buffer, stopped), 0.125f, 0.01f);
    EXPECT_EQ(DiskAudio::peak(level, stopped + 2 * buffer, songStart), 0);
    ASSERT_GT(songStart, stopped);
    EXPECT_NEAR(DiskAudio::peak(level, songStart, songStart + 4 * buffer), 0.4f, 0.02f);

    // The two sounds and the file's mark.
    EXPECT_EQ(latency.sounds, 3);
    // Wall-clock time: a figure to read, not a bound a busy machine could break.
    EXPECT_GT(latency.maxSeconds, 0);
    ::testing::Test::RecordProperty("latency_max_ms", std::to_string(latency.maxSeconds * 1000));
}

TEST(Mixer, AStaleVoiceIsLeftAlone) {
    DiskAudio disk("stale");
    platform::Engine engine;
    platform::Mixer* opened = DiskAudio::openDevice(engine);
    ASSERT_TRUE(opened);
    platform::Mixer& mixer = *opened;
    auto& source = engine.createObject("speaker").addComponent<AudioSource>();
    engine.frame(1.0f / 60);
    // Eight more one-shots than channels, all in the same millisecond: the eight oldest are cut
    // and their channels carry the newest.
    constexpr int kChannels = platform::MixerOptions{}.channels;
    for (int i = 0; i < kChannels + 8; ++i) source.playOneShot(tone("click", 0.01f, 1));
    const auto& played = engine.audio().played();
    for (int i = 0; i < kChannels + 8; ++i)
        EXPECT_EQ(mixer.isPlaying(played[std::size_t(i)].voice), i >= 8) << i;
    // A handle of a cut sound reaches nothing, not the sound now on its channel.
    mixer.stop(played[0].voice);
    mixer.setVolume(played[1].voice, 0);
    EXPECT_TRUE(mixer.isPlaying(played[kChannels].voice));
    EXPECT_FALSE(mixer.isPlaying(0));
}

}  // namespace
