/*
 * Fills one pre-game panel with fixed English texts and leaves the choices themselves to the base
 * class. UpdateData has to run when the panel opens: it reads the stored game, sets the title and
 * calls rebuild, which calls back into text, levelName and blockLevel here to fill the labels.
 * BackButton restores the title and swaps the panel for the root menu.
 */
#include "ui/PreGameMenuScript.h"

#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"

void PreGameMenuScript::UpdateData() {
    juegoType = SettingsKeys::GameType.read(engine());
    if (tituloText) {
        switch (juegoType) {
            case SceneIndex::EightBallRace:
                tituloText->text = "8 BALL GAME";
                break;
            case SceneIndex::EightBallClassic:
                tituloText->text = "CLASSSIC BALL GAME";
                break;
            case SceneIndex::ThreeCushion:
                tituloText->text = "3 CHUSION GAME";
                break;
            case SceneIndex::Snooker:
                tituloText->text = "SNOOKER GAME";
                break;
            default:
                break;
        }
    }
    rebuild();
}

void PreGameMenuScript::BackButton() {
    if (tituloText) tituloText->text = "BILLIARD";
    if (mainPanel) mainPanel->setActive(true);
    gameObject().setActive(false);
}

std::string PreGameMenuScript::text(Text which) const {
    switch (which) {
        case Text::ModeNormal:
            return "Mode: Game";
        case Text::ModeChampionship:
            return "Mode: Championship";
        case Text::Computer:
            return "Player: AI";
        case Text::Friend:
            return "Player: Human";
        case Text::Nobody:
            return "Player: None";
        case Text::Random:
            return "Level: Unkown";
    }
    return {};
}

// The index is not checked here: LevelGame asks only for levels from 0 to kMasterLevel, so the
// table needs a name for each of them.
std::string PreGameMenuScript::levelName(int level) const {
    static const char* const names[] = {"Level: Amateur", "Level: Profesional", "Level: Legend",
                                        "Level: Master"};
    return names[level];
}

void PreGameMenuScript::blockLevel(bool blocked) {
    if (levelButton) levelButton->setEnabled(!blocked);
}

// With no level button this is false, and LevelButton then ignores the press.
bool PreGameMenuScript::levelPressable() const {
    return levelButton && levelButton->enabled();
}
