#pragma once
// The sound of a match scene: the effects' AudioHelper, the Jukebox with the songs, the rack's
// clatter as the match opens, the click of the pause menu's and the start and result screens'
// buttons, and an AudioVolume on every audio source of the scene (the cue's included), so that
// the sound switch silences them all.
// Called last by the match scene builder, once the table, the cue and the HUD exist.

#include <functional>

#include "platform/platform.h"

class MatchAudio {
public:
    static void build(platform::Scene& scene);
    // The Jukebox with the songs, under the effects.
    static void music(platform::Scene& scene);
    // The click of the buttons of `scene` that `clicking` takes.
    static void clicks(platform::Scene& scene,
                       const std::function<bool(const platform::GameObject&)>& clicking);
    // Gives every audio source of `scene` without one an AudioVolume, so that the stored sound
    // switch governs it. The menus' scenes call it too, once built.
    static void followSoundSwitch(platform::Scene& scene);
};
