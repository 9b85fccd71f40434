#pragma once
// A mono sound being made, with the handful of instruments the game's effects and songs are
// built from: decaying sine partials, gliding sines, filtered noise, band-limited oscillators
// through a sweeping filter, and the mixing, echo, tremolo and room that finish them. Everything
// is made by our own code at start-up; oscillators run on recurrences rather than a sine call a
// sample, so that a whole song takes milliseconds.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

class SoundSynth {
public:
    static constexpr int kRate = 44100;

    // How a tone's loudness moves: a linear rise over `attack` seconds, a fall towards `sustain`
    // (0..1) by e every `decay` seconds, and after the note's length a fall to silence by e
    // every `release` seconds.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.3f;
        float sustain = 0.0f;
        float release = 0.03f;
    };
    // A two-pole lowpass whose cutoff falls from `bright` to `dark` Hz by e every `fall` seconds.
    struct Filter {
        float bright = 8000;
        float dark = 8000;
        float fall = 0.1f;
    };
    enum class Wave { Saw, Square, Pulse25, Triangle };
    // One sine of a struck sound: its frequency as a multiple of the note's, its amplitude, and
    // how fast it fades (by e every `decay` s).
    struct Partial {
        float ratio = 1;
        float amplitude = 0;
        float decay = 0.1f;
    };

    explicit SoundSynth(float seconds);

    // A sine from `start` s for `length` s (then released over 30 ms), rising over `attack` s
    // and falling by e every `decay` s. Frequencies at or above half the rate are left out.
    void partial(float start, float length, float frequency, float amplitude, float decay,
                 float attack = 0.002f);
    // Several partials of one note of `frequency` Hz, struck and held together.
    void partials(float start, float length, float frequency, std::initializer_list<Partial> list,
                  float attack = 0.002f);
    // A sine gliding from `from` to `to` Hz by e every `glide` s: the thump of a kick, a thud.
    void sweep(float start, float from, float to, float glide, float amplitude, float decay,
               float attack = 0.0005f);
    // White noise between `lowCut` and `highCut` Hz, shaped like a partial.
    void noise(float start, float length, float amplitude, float decay, float lowCut, float highCut,
               float attack = 0.0005f);
    // An oscillator held for `length` s, shaped by `envelope` and `filter`.
    void tone(Wave wave, float start, float length, float frequency, float amplitude,
              const Envelope& envelope, const Filter& filter);

    // Mixes `other` in at `gain`, `delay` s later; echoes of it every `delay` s fading by
    // `feedback` each when `feedback` > 0.
    void add(const SoundSynth& other, float gain, float delay = 0, float feedback = 0);
    // Loudness swaying by `depth` (0..1) at `rate` Hz: a vibraphone's fan.
    void tremolo(float rate, float depth);
    // A small room: four damped combs and two all-passes, mixed in at `wet`.
    void reverb(float wet);

    // The sound as a clip at `peak` (0..1) at its loudest, its last milliseconds faded out; it
    // hands its samples over instead of copying them.
    std::shared_ptr<const platform::AudioClip> clip(std::string name, float peak) &&;

    // The frequency of a MIDI note (69 is A4 at 440 Hz).
    static float midi(int note);

private:
    // First sample at or after `seconds`.
    std::size_t at(float seconds) const;
    float nextNoise();
    // Up to four partials of one note in one pass.
    void ringing(float start, float length, float frequency, const Partial* lane, std::size_t lanes,
                 float attack);

    std::vector<float> samples_;
    std::uint32_t noise_ = 0x9E3779B9u;
};
