#include "scenes/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTau = 2 * std::numbers::pi;
// A partial or a release ends once it has fallen by e^-7 (about -60 dB).
constexpr double kAudible = 7.0;
constexpr float kRelease = 0.03f;

// Per-sample factor of a fall by e every `seconds`.
double fallPerSample(double seconds) {
    return std::exp(-1.0 / (std::max(seconds, 1e-5) * SoundSynth::kRate));
}

// Coefficient of a one-pole lowpass at `hz`.
double onePole(double hz) {
    return 1.0 -
           std::exp(-kTau * std::clamp(hz, 1.0, 0.45 * SoundSynth::kRate) / SoundSynth::kRate);
}

// The correction that takes the aliasing step out of a wave's jump at phase 0.
double blep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

SoundSynth::SoundSynth(float seconds)
    : samples_(std::size_t(std::max(0.0f, seconds) * kRate), 0.0f) {}

float SoundSynth::midi(int note) {
    return 440.0f * std::exp2(float(note - 69) / 12.0f);
}

std::size_t SoundSynth::at(float seconds) const {
    return std::size_t(std::lround(std::max(0.0f, seconds) * kRate));
}

float SoundSynth::nextNoise() {
    // xorshift32: cheap, and the same sound on every run.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return float(noise_) * (2.0f / 4294967295.0f) - 1.0f;
}

void SoundSynth::partial(float start, float length, float frequency, float amplitude, float decay,
                         float attack) {
    partials(start, length, frequency, {{1, amplitude, decay}}, attack);
}

void SoundSynth::partials(float start, float length, float frequency,
                          std::initializer_list<Partial> list, float attack) {
    // Four at a time: their recurrences are independent, so the processor runs them side by side.
    constexpr std::size_t kLanes = 4;
    for (auto group = list.begin(); group != list.end();) {
        Partial lane[kLanes] = {};
        std::size_t lanes = 0;
        for (; group != list.end() && lanes < kLanes; ++group)
            if (const float f = frequency * group->ratio; f > 0 && f < 0.5f * kRate)
                lane[lanes++] = *group;
        if (lanes > 0) ringing(start, length, frequency, lane, lanes, attack);
    }
}

void SoundSynth::ringing(float start, float length, float frequency, const Partial* lane,
                         std::size_t lanes, float attack) {
    constexpr std::size_t kLanes = 4;
    const std::size_t first = at(start);
    if (first >= samples_.size()) return;
    const double gate = std::max(0.0, double(length) * kRate);
    double longest = 0;
    // Each a damped sine r^n sin(wn) by its recurrence y[n+2] = 2 r cos(w) y[n+1] - r^2 y[n];
    // an empty lane rings at amplitude 0.
    double c[kLanes] = {}, r2[kLanes] = {}, y[kLanes] = {}, next[kLanes] = {}, amp[kLanes] = {};
    for (std::size_t k = 0; k < lanes; ++k) {
        const double w = kTau * frequency * lane[k].ratio / kRate;
        const double r = fallPerSample(lane[k].decay);
        c[k] = 2 * r * std::cos(w);
        r2[k] = r * r;
        next[k] = r * std::sin(w);
        amp[k] = lane[k].amplitude;
        longest = std::max(longest, double(lane[k].decay));
    }
    const auto end =
        std::size_t(std::min({double(samples_.size() - first), longest * kRate * kAudible,
                              gate + kRelease * kRate * kAudible}));
    float* out = samples_.data() + first;
    // The rise, the held note and the release after its length, each a loop of its own so
    // that the held one does nothing but the recurrences.
    const auto rise = std::min(end, std::size_t(std::max(1.0, double(attack) * kRate)));
    const auto held = std::clamp(std::size_t(gate), rise, end);
    const double release = fallPerSample(kRelease);
    double shape = 0;
    auto step = [&](std::size_t n) {
        double sum = 0;
        for (std::size_t k = 0; k < kLanes; ++k) {
            sum += amp[k] * y[k];
            const double after = c[k] * next[k] - r2[k] * y[k];
            y[k] = next[k];
            next[k] = after;
        }
        out[n] += float(shape * sum);
    };
    std::size_t n = 0;
    for (; n < rise; ++n) {
        shape = double(n) / double(rise);
        step(n);
    }
    shape = 1;
    for (; n < held; ++n) step(n);
    for (; n < end; ++n) {
        shape *= release;
        step(n);
    }
}

void SoundSynth::sweep(float start, float from, float to, float glide, float amplitude, float decay,
                       float attack) {
    const std::size_t first = at(start);
    if (first >= samples_.size()) return;
    const double end = std::min(double(samples_.size() - first), decay * kRate * kAudible);
    const double glideFall = fallPerSample(glide), fall = fallPerSample(decay);
    const double rise = std::max(1.0, double(attack) * kRate);
    // The frequency's excess over `to` falls geometrically; the phase is a rotation of the unit
    // vector (cos, sin) whose step is worked out again every 16 samples, when it is also
    // renormalised against drift.
    double excess = from - to, level = 1, cs = 1, sn = 0, dc = 1, ds = 0;
    const double glide16 = std::pow(glideFall, 16.0);
    for (std::size_t n = 0; double(n) < end; ++n) {
        if ((n & 15) == 0) {
            const double w = kTau * (to + excess) / kRate;
            dc = std::cos(w);
            ds = std::sin(w);
            const double norm = 1 / std::sqrt(cs * cs + sn * sn);
            cs *= norm;
            sn *= norm;
            excess *= glide16;
        }
        samples_[first + n] += float(amplitude * level * std::min(1.0, double(n) / rise) * sn);
        const double c2 = cs * dc - sn * ds;
        sn = sn * dc + cs * ds;
        cs = c2;
        level *= fall;
    }
}

void SoundSynth::noise(float start, float length, float amplitude, float decay, float lowCut,
                       float highCut, float attack) {
    const std::size_t first = at(start);
    if (first >= samples_.size()) return;
    const double gate = double(length) * kRate;
    const double end = std::min({double(samples_.size() - first), decay * kRate * kAudible,
                                 gate + kRelease * kRate * kAudible});
    const double low = onePole(highCut), high = onePole(lowCut);
    const double fall = fallPerSample(decay), release = fallPerSample(kRelease);
    const double rise = std::max(1.0, double(attack) * kRate);
    // Two lowpass poles for the top of the band; the bass under the bottom taken out by
    // subtracting a slow follower of the signal.
    double a = 0, b = 0, slow = 0, level = 1;
    for (std::size_t n = 0; double(n) < end; ++n) {
        a += low * (nextNoise() - a);
        b += low * (a - b);
        slow += high * (b - slow);
        if (double(n) > gate) level *= release;
        samples_[first + n] +=
            float(amplitude * level * std::min(1.0, double(n) / rise) * (b - slow));
        level *= fall;
    }
}

void SoundSynth::tone(Wave wave, float start, float length, float frequency, float amplitude,
                      const Envelope& envelope, const Filter& filter) {
    if (frequency <= 0 || frequency >= 0.5f * kRate) return;
    const std::size_t first = at(start);
    if (first >= samples_.size()) return;
    const double gate = double(length) * kRate;
    const double end =
        std::min(double(samples_.size() - first), gate + envelope.release * kRate * kAudible);
    const double step = double(frequency) / kRate;
    const double rise = std::max(1.0, double(envelope.attack) * kRate);
    const double decay = fallPerSample(envelope.decay), release = fallPerSample(envelope.release);
    const double filterFall = fallPerSample(filter.fall);
    double phase = 0, excess = 1, tail = 1, cutoff = filter.bright - filter.dark;
    double coefficient = onePole(filter.bright), a = 0, b = 0;
    for (std::size_t n = 0; double(n) < end; ++n) {
        double v = 0;
        switch (wave) {
            case Wave::Saw:
                v = 2 * phase - 1 - blep(phase, step);
                break;
            case Wave::Square:
            case Wave::Pulse25: {
                const double width = wave == Wave::Square ? 0.5 : 0.25;
                const double other = phase + 1 - width >= 1 ? phase - width : phase + 1 - width;
                v = (phase < width ? 1.0 : -1.0) + blep(phase, step) - blep(other, step);
                break;
            }
            case Wave::Triangle:
                v = 4 * std::abs(phase - 0.5) - 1;
                break;
        }
        phase += step;
        if (phase >= 1) phase -= 1;
        // The cutoff moves slowly: its coefficient is worked out every 32 samples.
        if ((n & 31) == 0) coefficient = onePole(filter.dark + cutoff);
        cutoff *= filterFall;
        a += coefficient * (v - a);
        b += coefficient * (a - b);
        if (double(n) > gate) tail *= release;
        const double level = envelope.sustain + (1 - envelope.sustain) * excess;
        samples_[first + n] +=
            float(amplitude * std::min(1.0, double(n) / rise) * level * tail * b);
        excess *= decay;
    }
}

void SoundSynth::add(const SoundSynth& other, float gain, float delay, float feedback) {
    const std::size_t offset = at(delay);
    float g = gain;
    for (std::size_t shift = offset; g > 0.001f && shift < samples_.size();) {
        const std::size_t n = std::min(other.samples_.size(), samples_.size() - shift);
        for (std::size_t i = 0; i < n; ++i) samples_[shift + i] += g * other.samples_[i];
        if (feedback <= 0 || offset == 0) break;
        g *= feedback;
        shift += offset;
    }
}

void SoundSynth::tremolo(float rate, float depth) {
    const double w = kTau * rate / kRate;
    const double dc = std::cos(w), ds = std::sin(w);
    double cs = 1, sn = 0;
    for (std::size_t n = 0; n < samples_.size(); ++n) {
        samples_[n] *= float(1 - depth * 0.5 * (1 + sn));
        const double c2 = cs * dc - sn * ds;
        sn = sn * dc + cs * ds;
        cs = c2;
        if ((n & 4095) == 0) {
            const double norm = 1 / std::sqrt(cs * cs + sn * sn);
            cs *= norm;
            sn *= norm;
        }
    }
}

void SoundSynth::reverb(float wet) {
    // Comb lengths in samples at 44.1 kHz, prime to each other so that their echoes never pile
    // up on the same sample. All four run in one pass over the sound.
    constexpr std::size_t kCombs[] = {1307, 1637, 1811, 1931};
    constexpr std::size_t kPasses[] = {223, 79};
    constexpr float kFeedback = 0.78f, kDamp = 0.3f, kPass = 0.6f;
    struct Line {
        std::vector<float> delay;
        std::size_t at = 0;
        float damped = 0;
    };
    Line combs[4], passes[2];
    for (int i = 0; i < 4; ++i) combs[i].delay.assign(kCombs[i], 0.0f);
    for (int i = 0; i < 2; ++i) passes[i].delay.assign(kPasses[i], 0.0f);
    for (float& sample : samples_) {
        float room = 0;
        for (Line& comb : combs) {
            const float delayed = comb.delay[comb.at];
            comb.damped += kDamp * (delayed - comb.damped);
            comb.delay[comb.at] = sample + kFeedback * comb.damped;
            room += 0.25f * delayed;
            comb.at = comb.at + 1 == comb.delay.size() ? 0 : comb.at + 1;
        }
        for (Line& pass : passes) {
            const float delayed = pass.delay[pass.at];
            const float in = room + kPass * delayed;
            pass.delay[pass.at] = in;
            room = delayed - kPass * in;
            pass.at = pass.at + 1 == pass.delay.size() ? 0 : pass.at + 1;
        }
        sample += wet * room;
    }
}

std::shared_ptr<const platform::AudioClip> SoundSynth::clip(std::string name, float peak) && {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    const float gain = loudest > 0 ? peak / loudest : 0;
    // A sound cut off mid-swing ends in a click: the last 5 ms fade out.
    const std::size_t fade = std::min(samples_.size(), std::size_t(0.005f * kRate));
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const std::size_t left = samples_.size() - i;
        samples_[i] *= gain * (left < fade ? float(left) / float(fade) : 1.0f);
    }
    return std::make_shared<const platform::AudioClip>(std::move(name), kRate, std::move(samples_));
}
