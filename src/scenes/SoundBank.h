#pragma once
// Every sound of the game, made once per process when first asked for and shared by every
// scene from then on: the effects at once (a couple of milliseconds), the songs on their first
// call, side by side on threads of their own.

#include <memory>
#include <vector>

#include "platform/platform.h"

class SoundBank {
public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    static const SoundBank& get();
    // The match's background music.
    static const std::vector<Clip>& songs();
    // Wall time the making of the effects and of the songs took, seconds (the songs' 0 until
    // they are asked for).
    static double effectsSeconds();
    static double songsSeconds();

    Clip cueStrike, ballClick, cushionThud, pocketDrop, foulBuzz, buttonClick, rackClatter;

private:
    SoundBank();
};
