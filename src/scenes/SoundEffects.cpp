/*
 * Builds each effect as a sum of short layers, such as a noise burst for the contact, decaying
 * partials for the ring and a falling sweep for the body. Each maker sizes one SoundSynth buffer,
 * adds its layers and ends with clip, which scales the loudest sample to the given peak and moves
 * the buffer out, so it must come last. Layer amplitudes therefore matter only relative to one
 * another.
 */
#include "scenes/SoundEffects.h"

#include <cstdint>
#include <utility>

#include "scenes/SoundSynth.h"

namespace {

// Held long enough for any of the decays below.
constexpr float kHeld = 10.0f;

// One ball meeting another: a noise tick and the ball's own ringing, its pitch set by `tune`.
void clack(SoundSynth& s, float start, float amplitude, float tune) {
    s.noise(start, kHeld, 0.9f * amplitude, 0.0015f, 2000, 14000);
    // The longest ring: it stops after 7 decays, 98 ms, which just fits the 0.1 s of ballClick.
    s.partial(start, kHeld, 2150 * tune, 0.2f * amplitude, 0.014f);
    s.partial(start, kHeld, 3200 * tune, 0.5f * amplitude, 0.010f);
    s.partial(start, kHeld, 4850 * tune, 0.45f * amplitude, 0.008f);
    s.partial(start, kHeld, 6900 * tune, 0.3f * amplitude, 0.006f);
    s.partial(start, kHeld, 9100 * tune, 0.2f * amplitude, 0.004f);
}

// The same scatter on every run.
float jitter(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return float(state >> 8) / float(1u << 24);
}

}  // namespace

std::shared_ptr<const platform::AudioClip> SoundEffects::cueStrike() {
    SoundSynth s(0.18f);
    s.noise(0, kHeld, 0.9f, 0.003f, 1500, 9000);
    s.partial(0, kHeld, 1350, 0.45f, 0.018f);
    s.partial(0, kHeld, 2650, 0.3f, 0.012f);
    s.partial(0, kHeld, 4100, 0.2f, 0.007f);
    s.sweep(0, 260, 170, 0.02f, 0.35f, 0.035f);
    return std::move(s).clip("CueStrike", 0.8f);
}

std::shared_ptr<const platform::AudioClip> SoundEffects::ballClick() {
    SoundSynth s(0.1f);
    clack(s, 0, 1, 1);
    return std::move(s).clip("BallClick", 0.85f);
}

std::shared_ptr<const platform::AudioClip> SoundEffects::cushionThud() {
    SoundSynth s(0.3f);
    s.sweep(0, 190, 85, 0.03f, 0.9f, 0.05f);
    s.noise(0, kHeld, 0.35f, 0.02f, 60, 900);
    s.partial(0, kHeld, 420, 0.15f, 0.03f);
    s.partial(0, kHeld, 760, 0.08f, 0.02f);
    s.noise(0, kHeld, 0.2f, 0.001f, 2000, 8000);
    return std::move(s).clip("CushionThud", 0.8f);
}

std::shared_ptr<const platform::AudioClip> SoundEffects::pocketDrop() {
    SoundSynth s(0.7f);
    // The rim.
    s.noise(0, kHeld, 0.4f, 0.0015f, 1500, 9000);
    s.partial(0, kHeld, 900, 0.35f, 0.012f);
    s.partial(0, kHeld, 1650, 0.2f, 0.008f);
    // The drop onto the pocket's floor.
    s.sweep(0.035f, 160, 70, 0.04f, 0.8f, 0.07f);
    s.noise(0.035f, kHeld, 0.3f, 0.04f, 80, 700);
    // Rolling to rest against the liner, each knock softer than the last.
    constexpr float kKnocks[] = {0.11f, 0.17f, 0.21f, 0.26f, 0.33f, 0.38f};
    float amplitude = 0.45f;
    for (float t : kKnocks) {
        s.partial(t, kHeld, 520 + 600 * (t - 0.2f), amplitude, 0.015f);
        s.partial(t, kHeld, 1100, 0.5f * amplitude, 0.01f);
        s.sweep(t, 120, 80, 0.02f, amplitude, 0.04f);
        // The sixth knock sounds at 0.45 * 0.72^5, about 0.09.
        amplitude *= 0.72f;
    }
    // The rolling under the knocks decays slowly, so here the length counts: the release begins at
    // 0.44 s and ends by 0.65 s, inside the clip.
    s.noise(0.09f, 0.35f, 0.12f, 0.2f, 60, 400, 0.05f);
    return std::move(s).clip("PocketDrop", 0.8f);
}

std::shared_ptr<const platform::AudioClip> SoundEffects::foulBuzz() {
    SoundSynth s(0.55f);
    const SoundSynth::Envelope held{0.008f, 10, 1, 0.04f};
    const SoundSynth::Filter warm{2200, 1400, 0.2f};
    s.tone(SoundSynth::Wave::Square, 0, 0.45f, 98, 0.5f, held, warm);
    // Lies 5.5 Hz above the first tone, which gives about two and a half beats in 0.45 s.
    s.tone(SoundSynth::Wave::Saw, 0, 0.45f, 103.5f, 0.4f, held, warm);
    s.tone(SoundSynth::Wave::Square, 0, 0.45f, 196.5f, 0.2f, held, warm);
    return std::move(s).clip("FoulBuzz", 0.7f);
}

std::shared_ptr<const platform::AudioClip> SoundEffects::buttonClick() {
    SoundSynth s(0.06f);
    s.sweep(0, 2200, 1200, 0.008f, 0.6f, 0.012f);
    s.noise(0, kHeld, 0.3f, 0.001f, 3000, 12000);
    s.partial(0, kHeld, 3400, 0.15f, 0.005f);
    return std::move(s).clip("ButtonClick", 0.6f);
}

std::shared_ptr<const platform::AudioClip> SoundEffects::rackClatter() {
    SoundSynth s(1.0f);
    std::uint32_t state = 12345;
    float t = 0.02f;
    for (int i = 0; i < 14; ++i) {
        clack(s, t, 0.3f + 0.7f * jitter(state), 0.9f + 0.2f * jitter(state));
        // Gaps run from 20 to 90 ms. At the middle value of 55 ms the last click starts near 0.74
        // s, ahead of the triangle's knock.
        t += 0.02f + 0.07f * jitter(state);
    }
    // The wooden triangle lifted off the balls.
    s.partial(0.85f, kHeld, 350, 0.5f, 0.04f);
    // Would ring for 0.21 s with only 0.15 s left; the fade in clip keeps the cut from clicking.
    s.partial(0.85f, kHeld, 700, 0.25f, 0.03f);
    s.noise(0.85f, kHeld, 0.3f, 0.01f, 200, 3000);
    return std::move(s).clip("RackClatter", 0.6f);
}
