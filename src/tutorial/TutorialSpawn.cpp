/*
 * Makes two static calls to BaseGameManager as it starts and keeps no state of its own.
 */
#include "tutorial/TutorialSpawn.h"

#include "core/BaseGameManager.h"

void TutorialSpawn::start() {
    BaseGameManager::startGame();
    BaseGameManager::ActiveGhostLayer();
}
