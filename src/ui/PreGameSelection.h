#pragma once
// What both pre-game panels share: the choice of mode (normal game or championship), opponent
// (stored at once as "Enemy") and computer level for the game the panel was opened for, and
// the match request its start button sends through the hub's connect. The variants differ in
// their texts and in how the level button is blocked.

#include <string>

#include "platform/platform.h"

class PreGameSelection : public platform::Component {
public:
    platform::Label* playerText = nullptr;
    platform::Label* modeText = nullptr;
    platform::Label* levelText = nullptr;
    platform::Button* levelButton = nullptr;
    // The game ("GameType", a match scene's index) the panel is for.
    int juegoType = -1;
    // 0 normal game, 1 championship.
    int modo = -1;
    // The opponent last read from "Enemy": 0 nobody, 1 the computer, 2 a friend.
    int modoAI = 1;
    // 0 easy, 1 normal, 2 pro.
    int AIlevel = 0;
    // The championship stage every request carries: 8 players left, the first stage.
    int posChampionship = 8;

    void ModoJuego(int i);
    // From a championship back to a normal game; into a championship only against the computer.
    void ModeButton();
    // The next opponent: nobody, the computer, a friend, nobody again.
    void PlayerButton();
    void LevelButton();
    int getLevelToLoad();
    void StartButton();

protected:
    enum class Text { ModeNormal, ModeChampionship, Computer, Friend, Nobody, Random };
    virtual std::string text(Text which) const = 0;
    virtual std::string levelName(int level) const = 0;
    virtual void blockLevel(bool blocked) = 0;
    // Whether a press of the level button counts now.
    virtual bool levelPressable() const = 0;

    // Rebuilds the panel from the store: the level last requested, a normal game, the opponent.
    void rebuild();
    void UpdateEnemy();
    // The level's name, or the not-selectable text with `exep`.
    void LevelGame(bool exep);
};
