#pragma once
// The game's one sound switch, the stored "AudioVolume", as every sound button reads and flips
// it. A store that never held the key (or held a value it may not) plays at full volume, so it
// reads as on here too: the buttons then show what is heard, and their first press turns the
// sound off.

namespace platform {
class Engine;
}

class SoundSwitch {
public:
    static bool isOn(platform::Engine& engine);
    // Stores the other state and has every sound source apply it (the active scene's hub raises
    // toggleAudio). Returns the new state.
    static bool toggle(platform::Engine& engine);
};
