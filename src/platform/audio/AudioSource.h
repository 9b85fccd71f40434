#pragma once
// A sound emitter on an object: its own clip played (and stopped) at its volume, plus one-shots
// layered over it. A change of volume reaches what is sounding, one-shots included; stop() and
// disabling the source end them all. Playback runs in real time, so a frozen game (time scale 0)
// still sounds. A music source sends its own clip to the device's music stream (one piece at a
// time), every other clip takes a channel of its own. What it plays goes to the engine's
// AudioOutput.

#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/runtime/Component.h"

namespace platform {

class AudioClip;

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    // 0..1; values outside are clamped to it.
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Takes effect from the next play().
    bool music() const { return music_; }
    void setMusic(bool music) { music_ = music; }

    // Starts the source's clip from its beginning.
    void play();
    void stop();
    // The source's own clip is sounding (one-shots do not count).
    bool isPlaying() const;
    // Plays `clip` once over whatever is sounding, at volume × `volumeScale` (clamped to 0..1:
    // callers scale by impact speeds that may exceed 1), at `pan` from the left speaker (-1) to
    // the right (1).
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f,
                     float pan = 0.0f);

protected:
    void onDisable() override;

private:
    struct OneShot {
        AudioOutput::Voice voice;
        float scale;
        // Unscaled time at which it has ended.
        double endsAt;
    };

    // A disabled source stays silent; says so once per call.
    bool mayPlay(const char* operation) const;
    // Forgets the one-shots that have ended.
    void pruneOneShots();

    // One-shots followed for live volume and stop, the newest ones.
    static constexpr std::size_t kOneShotsFollowed = 64;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool music_ = false;
    bool playing_ = false;
    double startedAt_ = 0;
    AudioOutput::Voice voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace platform
