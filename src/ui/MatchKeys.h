#pragma once
// The keyboard and the window's focus in a match: the arrows turn the cue (Shift for fine), the
// wheel and Page Up/Down set the power, Space or Return shoots, Escape opens and closes the
// pause panel; the touch controls stay as they are beside them. A window that loses the
// player's attention pauses the match as the pause button does, and gives it back when the
// player returns, unless the player had paused it already. Both only while the pause button
// itself could be pressed: not over the start screen's PLAY nor over the results.

#include "platform/platform.h"

class ButtonFireScript;
class MenuScriptInGame;

class MatchKeys : public platform::Component {
public:
    // Degrees per second of real time an arrow held turns the cue, and with Shift.
    static constexpr float kTurnSpeed = 40.0f;
    static constexpr float kFineTurnSpeed = 4.0f;
    // Shares of the power's range a wheel notch and a Page key move it.
    static constexpr float kWheelStep = 0.05f;
    static constexpr float kPageStep = 0.1f;

    platform::Ref<ButtonFireScript> fire;
    platform::Ref<MenuScriptInGame> pauseMenu;
    platform::Ref<platform::Button> pauseButton;

protected:
    void update() override;

private:
    void pauseKeys();
    void shotKeys();
    // Return presses the focused button instead of shooting, once the player moved the focus.
    bool buttonFocused() const;

    // The match was paused here because the window lost the player's attention.
    bool pausedWhileAway_ = false;
    bool attended_ = true;
};
