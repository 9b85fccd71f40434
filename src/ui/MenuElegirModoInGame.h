#pragma once
// The main menu's pre-game panel, in English or Spanish: mode, opponent and level for the
// game the menu opened it for, and the start button's caption.

#include "ui/PreGameSelection.h"

class MenuElegirModoInGame : public PreGameSelection {
public:
    platform::Label* txtEmpezar = nullptr;

    // Opens the panel for game `gameType` (a match scene's index), which it stores as "GameType".
    void UpdateData(int gameType);

protected:
    std::string text(Text which) const override;
    std::string levelName(int level) const override;
    // Blocked, the level button cannot be pressed.
    void blockLevel(bool blocked) override;
    bool levelPressable() const override;
};
