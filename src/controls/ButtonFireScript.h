#pragma once
// The fire button and the power slider of a match: mirrors the slider into the cue's power,
// fires the cue of the human whose turn it is, shows that player's fire-button image at each
// change of turn and hides the controls while the game is paused. It lives on the fire
// button's object, so it sleeps while the button is hidden (during the computer's turns).

#include "platform/platform.h"

class HumanPlayer;
class PoolCue;

class ButtonFireScript : public platform::Component {
public:
    // Seat of the player whose turn it is; 0 when the button is made.
    int TurnoPlayer = 0;
    // The human players, found at game start by their tags "1_Player" and "2_Player".
    platform::Ref<HumanPlayer> player1, player2;
    bool hayPlayer2 = false;
    // Game start has set the controls up; firing is ignored before.
    bool allOk = false;
    // Set by the scene.
    platform::Ref<platform::Button> miButton;
    // The power bar that holds the value passed to the cue.
    platform::Ref<platform::Slider> barraPotencia;
    // The slider the player drags.
    platform::Ref<platform::Slider> barraSlider;
    // The button beside the slider; only its interactable state is managed here.
    platform::Ref<platform::Button> btMaxSlider;
    // The cue object (the scene's cue when left unset).
    platform::Ref<platform::GameObject> TacoDisparo;
    platform::Ref<PoolCue> PaloDisparo;
    // The aim (quarter-turn) button's object.
    platform::Ref<platform::GameObject> aimButton;
    // Last slider value passed on; -1 makes the first update pass it.
    float sliderValueOld = -1;
    // The controls are hidden for a pause.
    bool pause = false;
    // The controls are shown for running play.
    bool activo = false;

    // The slider's position to the cue's power (a fraction of full power), and back. A square:
    // the soft strokes get as much of the travel as the hard ones, so that 0.5 and 1 m/s are
    // each a short drag from the bottom, and a step of the slider changes a soft stroke by as
    // small a part of itself as a hard one.
    static float powerAt(float position) { return position * position; }
    static float positionFor(float power);

    void ButtonFIre();
    // The human whose turn it is, if any.
    HumanPlayer* playerOnTurn() const;
    // The fire button is up and answers: a human may aim, set the power and shoot now.
    bool ready() const;
    // At every hand-over (the hub's onHandOver), with the seat whose turn begins.
    void ChangeTurno(int turno);
    // Hub handler.
    void onGameStart();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    void showControls(bool shown);
    void showFireButton(const HumanPlayer& player);
};
