/*
 * Supplies the captions and the level button's state that the pre-game selection asks for through
 * its virtual methods, in the language of the run. Opening the panel goes through UpdateData,
 * which stores the game's type, has the selection rebuilt and captions the start button.
 */
#include "ui/MenuElegirModoInGame.h"

#include "common/RuleText.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"

namespace {

// The Spanish championship text begins with a blank.
constexpr RuleText kModeNormal{"MODE: NORMAL GAME", "MODO: PARTIDA NORMAL"};
constexpr RuleText kModeChampionship{"MODE: CHAMPIONSHIP", " MODO: CAMPEONATO"};
constexpr RuleText kComputer{"VERSUS: COMPUTER", "RIVAL: VS ORDENADOR"};
constexpr RuleText kFriend{"VERSUS: A FRIEND (SAME DEVICE)", "RIVAL: UN AMIGO (MISMO MÓVIL)"};
constexpr RuleText kNobody{"VERSUS: NONE", "RIVAL: NADIE"};
constexpr RuleText kRandom{"LEVEL: RANDOM", "NIVEL: ALEATORIO"};
constexpr RuleText kLevels[] = {{"LEVEL: EASY", "NIVEL: FÁCIL"},
                                {"LEVEL: NORMAL", "NIVEL: NORMAL"},
                                {"LEVEL: PRO", "NIVEL: PRO"},
                                {"LEVEL: MASTER", "NIVEL: MAESTRO"}};
constexpr RuleText kStart{"START GAME", "EMPEZAR PARTIDA"};

}  // namespace

// The type is stored first and read back through its key, so juegoType holds what the settings
// give for it. It must be set before rebuild, which lays the panel out anew for the chosen game.
void MenuElegirModoInGame::UpdateData(int gameType) {
    engine().settings().setInt(SettingsKeys::GameType, gameType);
    juegoType = SettingsKeys::GameType.read(engine());
    rebuild();
    if (txtEmpezar) txtEmpezar->text = kStart.shown(RunState::of(engine()).isUk);
}

// The language is looked up at each call, so a change of it shows the next time the captions are
// built.
std::string MenuElegirModoInGame::text(Text which) const {
    switch (which) {
        case Text::ModeNormal:
            return kModeNormal.shown(RunState::of(engine()).isUk);
        case Text::ModeChampionship:
            return kModeChampionship.shown(RunState::of(engine()).isUk);
        case Text::Computer:
            return kComputer.shown(RunState::of(engine()).isUk);
        case Text::Friend:
            return kFriend.shown(RunState::of(engine()).isUk);
        case Text::Nobody:
            return kNobody.shown(RunState::of(engine()).isUk);
        case Text::Random:
            return kRandom.shown(RunState::of(engine()).isUk);
    }
    // Reached only by a value outside the enum, which gets an empty caption.
    return {};
}

// The level indexes the table directly, with no check of its own: it must be 0 to 3, from easy to
// master. The random level has its own caption in text().
std::string MenuElegirModoInGame::levelName(int level) const {
    return kLevels[level].shown(RunState::of(engine()).isUk);
}

void MenuElegirModoInGame::blockLevel(bool blocked) {
    if (levelButton) levelButton->setInteractable(!blocked);
}

// Without a level button there is nothing to press, so the answer is false.
bool MenuElegirModoInGame::levelPressable() const {
    return levelButton && levelButton->interactable();
}
