#pragma once
// The computer's shot search of a table: asked by the computer player for a shot at its levels 1
// and 2 and for a carom, it works one step per frame and hands the shot back through the
// player's DispararBola or DisparBolaApuntando. This version searches nothing yet: every search
// finds no record, so the player takes its blind shot.

#include <string>

#include "platform/platform.h"

class AIPlayer;

class AI_CapaFantasma : public platform::Component {
public:
    // Template names of the ghost cue ball and the ghost object ball; set by the scene.
    std::string bolaBlanca;
    std::string bolaChoque;
    // Parent of the table's six pocket markers; set by the scene.
    platform::Ref<platform::GameObject> pocketsGroup;
    // The computer player served, found by LocalizarAI; correcto once it is.
    bool correcto = false;
    platform::Ref<AIPlayer> AI_player;
    // Poll interval of the search for the player, in seconds of scaled time.
    float aiWaitTime = 1.0f;
    // The ghost balls exist: no step runs before.
    bool done = false;
    // Power of the coming shot as a percentage for the cue.
    int power = 125;
    // The search running: the simulated one (level 1), the geometric one, the carom routine.
    bool aiActivo_1 = false;
    bool aiActivo_2 = false;
    bool ai3Bandas = false;

    // Prepares the ghost balls; called by the computer player once it has found the component.
    void Iniciar();
    // Starts the simulated search for level 1, the geometric search for any other level.
    void Disparar(int nivel);
    // Starts the carom routine.
    void Disparar3Bandas();

protected:
    void start() override;
    void update() override;

private:
    platform::Sequence LocalizarAI();
};
