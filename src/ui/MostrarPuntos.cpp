/*
 * Turns the match's two scores into text each update, skipping a counter without a label.
 */
#include "ui/MostrarPuntos.h"

#include <string>

#include "common/MatchContext.h"
#include "core/PoolGameScript.h"

void MostrarPuntos::update() {
    if (countP1) countP1->text = std::to_string(MatchContext::of(*this).puntosP1);
    if (countP2) countP2->text = std::to_string(MatchContext::of(*this).puntosP2);
}
