#pragma once
// The player templates of the match scenes, loaded by name by the player spawner.

#include "platform/platform.h"

class PlayerTemplates {
public:
    // "HumanPlayer1" and "HumanPlayer2": the local humans of seats 0 and 1.
    static void registerAll(platform::Engine& engine);
};
