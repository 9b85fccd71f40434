#pragma once
// The pause panel's buttons; it sits on the panel object, which it hides and shows. The sound
// button's picture shows whether the sound is on.

#include <string>

#include "platform/platform.h"

class MenuScriptInGame : public platform::Component {
public:
    // The sound button's picture and its two sprites.
    platform::Ref<platform::Image> soundImage;
    std::string soundOnSprite, soundOffSprite;

    // Pauses at time scale 1, resumes at 0; any other scale (a slow-motion replay) is left alone.
    void ButtonPause();
    void ButtonRestart();
    // Flips the stored sound volume between on and off.
    void ButtonAudio();
    void ButtonBackMenu();

protected:
    void start() override;

private:
    void showSound(bool on);
};
