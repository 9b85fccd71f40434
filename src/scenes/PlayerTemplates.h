#pragma once
// The player templates of the match scenes, loaded by name by the player spawner.

#include "platform/platform.h"

class PlayerTemplates {
public:
    // "HumanPlayer1" and "HumanPlayer2": the local humans of seats 0 and 1. "<prefix>AIPlayer0"
    // and "<prefix>AIPlayer1" for the prefixes "8Ball", "Snooker", "3Bandas" and "9Ball": the
    // computers of each game, seated after the stored match's humans, named with "AI".
    static void registerAll(platform::Engine& engine);
};
