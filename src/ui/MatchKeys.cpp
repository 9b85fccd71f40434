/*
 * Polls the keyboard, the wheel and the window's attention at each update, first for the pause
 * panel and then for the shot. The pause half calls the same ButtonPause to open and to close the
 * panel, so for a change of attention it checks the time scale to know which of the two the call
 * will do. The shot half does nothing until the fire script reports ready.
 */
#include "ui/MatchKeys.h"

#include "controls/ButtonFireScript.h"
#include "controls/HumanPlayer.h"
#include "ui/MenuScriptInGame.h"

using platform::Key;

void MatchKeys::update() {
    pauseKeys();
    shotKeys();
}

void MatchKeys::pauseKeys() {
    MenuScriptInGame* menu = pauseMenu.get();
    if (!menu) return;
    const platform::Input& input = engine().input();
    const float scale = engine().time().timeScale;
    const bool wasAttended = attended_;
    // Recorded before the button check, so a change of attention while the button cannot be
    // pressed is used up and not acted on later.
    attended_ = input.attended();
    const platform::Button* button = pauseButton.get();
    if (!button || !button->isInteractable()) return;
    if (attended_ != wasAttended) {
        if (!attended_ && scale == 1.0f) {
            menu->ButtonPause();
            pausedWhileAway_ = true;
        } else if (attended_ && pausedWhileAway_ && scale == 0.0f) {
            menu->ButtonPause();
            pausedWhileAway_ = false;
        }
    }
    if (input.getKeyDown(Key::Escape)) {
        // From here the pause is the player's own doing, so coming back to the window does not
        // lift it.
        pausedWhileAway_ = false;
        menu->ButtonPause();
    }
}

bool MatchKeys::buttonFocused() const {
    // Looked up only when Return is pressed: the search runs over every component.
    const platform::EventSystem* events = engine().findObjectOfType<platform::EventSystem>();
    return events && events->focused();
}

void MatchKeys::shotKeys() {
    ButtonFireScript* script = fire.get();
    if (!script || !script->ready()) return;
    const platform::Input& input = engine().input();
    if (input.getKeyDown(Key::Space) || (input.getKeyDown(Key::Return) && !buttonFocused())) {
        script->ButtonFIre();
        return;
    }
    const float turn = float(input.getKey(Key::Left)) - float(input.getKey(Key::Right));
    if (turn != 0) {
        const float speed = input.getKey(Key::Shift) ? kFineTurnSpeed : kTurnSpeed;
        // Unscaled time makes the speed one of real seconds: an arrow held for half a second turns
        // the cue 20 degrees, or 2 with Shift. Left counts +1 and Right -1, so both held cancel
        // out.
        script->playerOnTurn()->turnBy(turn * speed * engine().time().unscaledDeltaTime());
    }
    const float steps =
        input.wheel() * kWheelStep +
        (float(input.getKeyDown(Key::PageUp)) - float(input.getKeyDown(Key::PageDown))) * kPageStep;
    if (platform::Slider* slider = script->barraSlider.get(); slider && steps != 0)
        slider->setValue(slider->value() + steps * (slider->maxValue() - slider->minValue()));
}
