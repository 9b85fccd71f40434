#pragma once
// The match's sound effects, each made by SoundSynth from the physics of what it imitates:
// the cue's leather tip on the cue ball, phenolic balls clacking, a ball on a rubber cushion,
// a ball dropping into a pocket, the referee's foul buzzer, a menu button, and the balls
// gathered into the rack as a match opens.

#include <memory>

#include "platform/platform.h"

class SoundEffects {
public:
    // A short, bright knock with the cue's woody body under it.
    static std::shared_ptr<const platform::AudioClip> cueStrike();
    // The hard, high clack of two balls, over in a few milliseconds.
    static std::shared_ptr<const platform::AudioClip> ballClick();
    // A dull, low thump with the rail's wood in it.
    static std::shared_ptr<const platform::AudioClip> cushionThud();
    // The knock on the pocket's rim, the drop, and the ball rattling to rest.
    static std::shared_ptr<const platform::AudioClip> pocketDrop();
    // Two detuned low tones beating against each other.
    static std::shared_ptr<const platform::AudioClip> foulBuzz();
    // A soft, quick tick.
    static std::shared_ptr<const platform::AudioClip> buttonClick();
    // A flurry of soft clicks and the rack's knock as it lifts.
    static std::shared_ptr<const platform::AudioClip> rackClatter();
};
