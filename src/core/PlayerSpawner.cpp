/*
 * Fills the seats of a match and then starts it; the start comes last because the referee collects
 * the players when it hears it.
 */
#include "core/PlayerSpawner.h"

#include "common/MatchContext.h"
#include "core/MatchPlayers.h"

void PlayerSpawner::start() {
    MatchPlayers players = MatchPlayers::read(engine());
    if (MatchContext::of(*this).game.demonstration) players = {0, MatchPlayers::kSeats};
    // Human names count from 1, computer names from 0.
    for (int i = 1; i <= players.humans; ++i) spawn("HumanPlayer" + std::to_string(i));
    for (int j = 0; j < players.computers; ++j) spawn(aiToSpawn + "AIPlayer" + std::to_string(j));
    hubOf(*this).startGame();
}

void PlayerSpawner::spawn(const std::string& templateName) {
    if (!engine().instantiate(templateName, platform::Vec3(0), platform::Quat(1, 0, 0, 0)))
        engine().log().warning("PlayerSpawner: no player template named " + templateName);
}
