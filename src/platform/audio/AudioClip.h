#pragma once
// A sound the game can play: mono samples at a sample rate, made by the game's own code (every
// clip is synthesised at start-up). Shared by the sources that play it; immutable once made.

#include <string>
#include <utility>
#include <vector>

namespace platform {

class AudioClip {
public:
    // `frequency` in samples per second (usually 44100); `samples` in -1..1.
    AudioClip(std::string name, int frequency, std::vector<float> samples)
        : name_(std::move(name)),
          frequency_(frequency > 0 ? frequency : 44100),
          samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }
    // Duration in seconds.
    float length() const { return float(samples_.size()) / float(frequency_); }

private:
    std::string name_;
    int frequency_;
    std::vector<float> samples_;
};

}  // namespace platform
