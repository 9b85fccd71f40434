#pragma once
// Puts the table template of the stored game into the scene on demand: before its first frame,
// on the hub's "GameToggle" button, and after every game over of the start scene's
// demonstration table. The stored "GameType" selects "9Ball" when it is not 0, and so does none
// stored; every game the menus store is a scene index above 0, so "8Ball" is left for a game 0.

#include <string>

#include "platform/platform.h"

class MenuPoolGame : public platform::Component {
public:
    void onButtonPress(const std::string& buttonID);
    void onGameOver(const std::string& results);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    // Replaces the table templates in the scene with the one the stored game selects.
    void loadTable();
};
