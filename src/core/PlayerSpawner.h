#pragma once
// Creates the players of a match scene from their templates, as the stored match request says,
// and then announces the start of the game.

#include <string>

#include "platform/platform.h"

class PlayerSpawner : public platform::Component {
public:
    // Prefix of the computer player's template name ("9Ball" makes "9BallAIPlayer0").
    std::string aiToSpawn = "9Ball";

protected:
    // At start every object of the scene is awake and subscribed, so all of them hear the
    // game start.
    void start() override;

private:
    void spawn(const std::string& templateName);
};
