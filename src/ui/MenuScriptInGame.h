#pragma once
// The pause panel's buttons; it sits on the panel object, which it hides and shows.

#include "platform/platform.h"

class MenuScriptInGame : public platform::Component {
public:
    // Pauses at time scale 1, resumes at 0; any other scale (a slow-motion replay) is left alone.
    void ButtonPause();
    void ButtonRestart();
    // Flips the stored sound volume between on and off.
    void ButtonAudio();
    void ButtonBackMenu();
};
