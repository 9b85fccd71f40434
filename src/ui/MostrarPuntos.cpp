/*
 * Writes the referee's static scores into their labels each frame, skipping unset labels.
 */
#include "ui/MostrarPuntos.h"

#include <string>

#include "core/PoolGameScript.h"

void MostrarPuntos::update() {
    if (countP1) countP1->text = std::to_string(PoolGameScript::puntosP1);
    if (countP2) countP2->text = std::to_string(PoolGameScript::puntosP2);
}
