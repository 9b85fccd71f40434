#include "ai/AI_CapaFantasma.h"

#include "ai/AIPlayer.h"
#include "common/SettingsKeys.h"

void AI_CapaFantasma::start() {
    // A match without a computer player never needs a search.
    if (SettingsKeys::nomAI.read(engine()) == 0) {
        setEnabled(false);
        return;
    }
    startSequence(LocalizarAI(), "LocalizarAI");
}

platform::Sequence AI_CapaFantasma::LocalizarAI() {
    correcto = false;
    while (!correcto) {
        co_await platform::WaitSeconds{aiWaitTime};
        if (AIPlayer* player = engine().findObjectOfType<AIPlayer>()) {
            AI_player = player;
            correcto = true;
        }
    }
}

void AI_CapaFantasma::Iniciar() {
    done = true;
}

void AI_CapaFantasma::Disparar(int nivel) {
    (nivel == 1 ? aiActivo_1 : aiActivo_2) = true;
}

void AI_CapaFantasma::Disparar3Bandas() {
    ai3Bandas = true;
}

void AI_CapaFantasma::update() {
    if (!done || !(aiActivo_1 || aiActivo_2 || ai3Bandas)) return;
    aiActivo_1 = aiActivo_2 = ai3Bandas = false;
    // No record: the blind shot.
    if (AIPlayer* player = AI_player.get()) player->DispararBola(-1, power);
}
