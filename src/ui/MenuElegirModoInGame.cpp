/*
 * Gives the shared pre-game selection its bilingual captions and its control over the level
 * button. UpdateData is the way in: it stores the game, lets rebuild refresh the selection, then
 * writes the start caption itself.
 */
#include "ui/MenuElegirModoInGame.h"

#include "common/SettingsKeys.h"
#include "core/RuleText.h"

namespace {

// The Spanish championship text begins with a blank.
constexpr RuleText kModeNormal{"MODE: NORMAL GAME", "MODO: PARTIDA NORMAL"};
constexpr RuleText kModeChampionship{"MODE: CHAMPIONSHIP", " MODO: CAMPEONATO"};
constexpr RuleText kComputer{"VERSUS: COMPUTER", "RIVAL: VS ORDENADOR"};
constexpr RuleText kFriend{"VERSUS: A FRIEND (SAME DEVICE)", "RIVAL: UN AMIGO (MISMO MÓVIL)"};
constexpr RuleText kNobody{"VERSUS: NONE", "RIVAL: NADIE"};
constexpr RuleText kRandom{"LEVEL: RANDOM", "NIVEL: ALEATORIO"};
// Indexed by the level number: 0 easy, 1 normal, 2 pro.
constexpr RuleText kLevels[] = {{"LEVEL: EASY", "NIVEL: FÁCIL"},
                                {"LEVEL: NORMAL", "NIVEL: NORMAL"},
                                {"LEVEL: PRO", "NIVEL: PRO"}};
constexpr RuleText kStart{"START GAME", "EMPEZAR PARTIDA"};

}  // namespace

void MenuElegirModoInGame::UpdateData(int modo) {
    engine().settings().setInt(SettingsKeys::GameType, modo);
    // Read back through the key, so that the field holds what the settings now give for it.
    juegoType = SettingsKeys::GameType.read(engine());
    rebuild();
    if (txtEmpezar) txtEmpezar->text = kStart.shown();
}

std::string MenuElegirModoInGame::text(Text which) const {
    switch (which) {
        case Text::ModeNormal:
            return kModeNormal.shown();
        case Text::ModeChampionship:
            return kModeChampionship.shown();
        case Text::Computer:
            return kComputer.shown();
        case Text::Friend:
            return kFriend.shown();
        case Text::Nobody:
            return kNobody.shown();
        case Text::Random:
            return kRandom.shown();
    }
    // Reached only by a value outside the enumerators above, which gives an empty caption.
    return {};
}

std::string MenuElegirModoInGame::levelName(int level) const {
    // The level is used as an index unchecked, so it must be 0, 1 or 2.
    return kLevels[level].shown();
}

void MenuElegirModoInGame::blockLevel(bool blocked) {
    if (levelButton) levelButton->setInteractable(!blocked);
}

bool MenuElegirModoInGame::levelPressable() const {
    // A panel without a level button counts as not pressable.
    return levelButton && levelButton->interactable();
}
