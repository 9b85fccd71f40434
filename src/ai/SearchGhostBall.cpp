/*
 * Any contact sets SabeDir, but only one with the partner sets bolaGolpeada.
 */
#include "ai/SearchGhostBall.h"

void SearchGhostBall::onCollisionEnter(const platform::Collision& collision) {
    SabeDir = true;
    if (collision.gameObject && pareja.get() == collision.gameObject) bolaGolpeada = true;
}
