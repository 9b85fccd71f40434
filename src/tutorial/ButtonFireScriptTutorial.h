#pragma once
// The tutorial's fire button and power bar: the bar's value is the cue's power while the game
// runs, both hide while the lessons' menu holds the game at time scale 0, and the button fires
// the cue of the player whose turn it is. It lives on the fire button's object.
//
// The players are the scene's players tagged "1_Player" and "2_Player", whatever their kind: in
// the tutorial scene the one player is the tutorial's own, since a human player there would turn
// the cue under the finger's demonstration with every real touch of the table.

#include "platform/platform.h"

class BasePlayer;
class PoolCue8Ball;

class ButtonFireScriptTutorial : public platform::Component {
public:
    // Seat of the player whose turn it is; 0 when the button is made.
    int TurnoPlayer = 0;
    platform::Ref<BasePlayer> player1, player2;
    bool hayPlayer2 = false;
    // Game start has set the button up; firing is ignored before.
    bool allOk = false;
    // The fire button (its own object's when left unset).
    platform::Ref<platform::Button> miButton;
    // The power bar, whose value the cue fires with.
    platform::Ref<platform::Slider> barraPotencia;
    // The cue object, which carries a PoolCue8Ball.
    platform::Ref<platform::GameObject> TacoDisparo;
    platform::Ref<PoolCue8Ball> PaloDisparo;

    void ButtonFIre();
    // Shows the fire button for the seat whose turn begins (a human's own image on it).
    void ChangeTurno(int turno);
    // Hub handler.
    void onGameStart();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void showControls(bool shown);
    void showFireButton(const BasePlayer& player);
};
