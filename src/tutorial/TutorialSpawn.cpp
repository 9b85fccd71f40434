/*
 * Gets the hub through hubOf and raises both events from start(), one after the other.
 */
#include "tutorial/TutorialSpawn.h"

#include "common/MatchContext.h"

void TutorialSpawn::start() {
    hubOf(*this).startGame();
    hubOf(*this).ActiveGhostLayer();
}
