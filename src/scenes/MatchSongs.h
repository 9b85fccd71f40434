#pragma once
// The match's background music: three short pieces of different character, written out note by
// note and played by SoundSynth's instruments. "Corner Pocket" swings slowly in F on
// vibraphone, electric piano, walking bass and brushes; "Break Shot" is a funk groove in
// E minor with a synth lead, clavinet stabs, a snapping bass and a tight kit; "Rack 'Em" is a
// quick arcade tune in C on pulse waves, a triangle bass and noise drums. Each ends on its home
// chord, so that the next piece the jukebox draws follows it cleanly.

#include <memory>

#include "platform/platform.h"

class MatchSongs {
public:
    static std::shared_ptr<const platform::AudioClip> cornerPocket();
    static std::shared_ptr<const platform::AudioClip> breakShot();
    static std::shared_ptr<const platform::AudioClip> rackEm();
};
