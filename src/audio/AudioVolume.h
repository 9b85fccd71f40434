#pragma once
// Applies the stored sound switch ("AudioVolume", 1 on and 0 off) and its channel's switch and
// volume (SoundMix: music for a music source, effects for any other) to its object's audio
// source: the source plays at their product times the volume it had when this component was
// made, from then on and again after every change of the sound. Music plays lower while the window does not
// have the player's attention (another window in front, or minimised), as a courtesy to
// whatever the player went to.

#include "platform/platform.h"

class AudioVolume : public platform::Component {
public:
    // Music's share of its volume while the window is not attended.
    static constexpr float kUnattendedMusic = 0.2f;
    // The source's volume when this component was made; 0 until then.
    float m_initalVol = 0.0f;

    void onSetAudioVolume();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    platform::AudioSource* source_ = nullptr;
    bool attended_ = true;
};
