#pragma once
// The sound's two channels, music and effects, each with its own stored switch and volume
// under the game's one sound switch ("AudioVolume", which keeps meaning all sound): what a
// source of either channel plays at, and the changes the options make, which every source
// applies at once (the active scene's hub raises toggleAudio).

namespace platform {
class Engine;
}

class SoundMix {
public:
    enum class Channel { Music, Effects };
    // The volume steps the options go through, from the quietest; past the loudest comes the
    // quietest again.
    static constexpr float kSteps[] = {0.25f, 0.5f, 0.75f, 1.0f};

    static bool isOn(platform::Engine& engine, Channel channel);
    static float volume(platform::Engine& engine, Channel channel);
    // What a source of the channel plays at, times its own volume: 0 to 1.
    static float gain(platform::Engine& engine, Channel channel);

    // Stores the other state; returns the new one.
    static bool toggle(platform::Engine& engine, Channel channel);
    // Stores the next step up from the volume now; returns it.
    static float stepVolume(platform::Engine& engine, Channel channel);
};
