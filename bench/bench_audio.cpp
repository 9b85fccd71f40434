// The cost of the game's sound: making the clips at start-up, mixing on the device's thread per
// frame of the game, and a one-shot started on the main thread.
//
// The mixer runs on SDL's file-writing driver with no pacing (SDL_DISKAUDIODELAY=0) into
// /dev/null, so its thread mixes as fast as it can: the CPU time it takes per 1/60 s of sound is
// what mixing costs a frame of a game at 60 frames a second. mix_share is that as a share of
// the frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <future>
#include <memory>
#include <thread>

#include "platform/audio/sdl/Mixer.h"
#include "platform/platform.h"
#include "scenes/MatchSongs.h"
#include "scenes/SoundBank.h"
#include "scenes/SoundEffects.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

void BM_MakeEffects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoundEffects::cueStrike());
        benchmark::DoNotOptimize(SoundEffects::ballClick());
        benchmark::DoNotOptimize(SoundEffects::cushionThud());
        benchmark::DoNotOptimize(SoundEffects::pocketDrop());
        benchmark::DoNotOptimize(SoundEffects::foulBuzz());
        benchmark::DoNotOptimize(SoundEffects::buttonClick());
        benchmark::DoNotOptimize(SoundEffects::rackClatter());
    }
}
BENCHMARK(BM_MakeEffects)->Unit(benchmark::kMillisecond);

void BM_MakeSong(benchmark::State& state) {
    using Make = std::shared_ptr<const platform::AudioClip> (*)();
    constexpr Make kSongs[] = {&MatchSongs::cornerPocket, &MatchSongs::breakShot,
                               &MatchSongs::rackEm};
    double seconds = 0;
    for (auto _ : state) {
        auto song = kSongs[state.range(0)]();
        seconds = double(song->length());
        benchmark::DoNotOptimize(song);
    }
    state.counters["song_s"] = seconds;
}
BENCHMARK(BM_MakeSong)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The whole bank as a match scene makes it: the effects, then the songs side by side.
void BM_MakeSongsSideBySide(benchmark::State& state) {
    for (auto _ : state) {
        std::future<std::shared_ptr<const platform::AudioClip>> pieces[] = {
            std::async(std::launch::async, &MatchSongs::cornerPocket),
            std::async(std::launch::async, &MatchSongs::breakShot),
            std::async(std::launch::async, &MatchSongs::rackEm)};
        for (auto& p : pieces) benchmark::DoNotOptimize(p.get());
    }
}
BENCHMARK(BM_MakeSongsSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();

// A device mixing flat out: the music and `range(0)` effects sounding over it.
struct FlatOutDevice {
    platform::Engine engine;
    platform::Mixer* mixer = nullptr;

    FlatOutDevice() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        std::unique_ptr<platform::Mixer> device = platform::Mixer::open(engine.log());
        mixer = device.get();
        engine.audio().setDevice(std::move(device));
    }
};

void BM_MixPerFrame(benchmark::State& state) {
    FlatOutDevice device;
    if (!device.mixer) {
        state.SkipWithError("no device");
        return;
    }
    platform::Engine& engine = device.engine;
    const SoundBank& bank = SoundBank::get();
    auto& music = engine.createObject("music").addComponent<platform::AudioSource>();
    music.setMusic(true);
    music.setLoop(true);
    music.setClip(SoundBank::songs()[0]);
    auto& effects = engine.createObject("effects").addComponent<platform::AudioSource>();
    effects.setLoop(true);
    engine.frame(float(kFrameSeconds));
    music.play();
    const SoundBank::Clip layered[] = {bank.ballClick, bank.cushionThud, bank.pocketDrop,
                                       bank.rackClatter};
    double cpu = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Effects started again and again, so that `range(0)` of them always overlap.
        const std::int64_t before = device.mixer->framesMixed();
        const std::clock_t start = std::clock();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        while (std::chrono::steady_clock::now() < until) {
            for (int i = 0; i < state.range(0); ++i) effects.playOneShot(layered[i % 4], 0.5f);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
        frames += device.mixer->framesMixed() - before;
    }
    const double gameFrames = double(frames) / (device.mixer->frequency() * kFrameSeconds);
    state.counters["mix_us_per_frame"] = 1e6 * cpu / gameFrames;
    state.counters["mix_share"] = cpu / gameFrames / kFrameSeconds;
}
BENCHMARK(BM_MixPerFrame)->Arg(0)->Arg(8)->Arg(24)->Iterations(4)->Unit(benchmark::kMillisecond);

// A one-shot started on the main thread, its clip already on the device.
void BM_PlayOneShot(benchmark::State& state) {
    FlatOutDevice device;
    if (!device.mixer) {
        state.SkipWithError("no device");
        return;
    }
    auto& source = device.engine.createObject("effects").addComponent<platform::AudioSource>();
    device.engine.frame(float(kFrameSeconds));
    const SoundBank::Clip click = SoundBank::get().ballClick;
    for (auto _ : state) source.playOneShot(click, 0.5f);
}
BENCHMARK(BM_PlayOneShot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
