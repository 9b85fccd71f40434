#pragma once
// A pre-game panel of the alternative main menu, in English only: one per game, with its
// title on the screen's title and a back button to the root menu.

#include "ui/PreGameSelection.h"

class PreGameMenuScript : public PreGameSelection {
public:
    // The root menu, shown again by the back button.
    platform::GameObject* mainPanel = nullptr;
    platform::Label* tituloText = nullptr;

    // Opens the panel for the game the menu stored as "GameType".
    void UpdateData();
    void BackButton();

protected:
    std::string text(Text which) const override;
    std::string levelName(int level) const override;
    // Blocked, the level button's component is switched off.
    void blockLevel(bool blocked) override;
    bool levelPressable() const override;
};
