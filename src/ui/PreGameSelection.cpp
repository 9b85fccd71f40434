/*
 * Keeps the mode, opponent and level of a pre-game panel and sends them to the hub as a match
 * request. The opponent goes through the store: PlayerButton writes it and UpdateEnemy reads it
 * back, while mode and level stay in members until StartButton passes them on. The subclass
 * supplies the texts and the blocking, and rebuild has to run first to set the members from the
 * store.
 */
#include "ui/PreGameSelection.h"

#include "common/MatchContext.h"
#include "common/SettingsKeys.h"

namespace {

constexpr int kNobody = 0, kComputer = 1, kFriend = 2;

void show(platform::Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void PreGameSelection::ModoJuego(int i) {
    modo = i;
    if (i == 1) {
        show(modeText, text(Text::ModeChampionship));
        LevelGame(true);
        blockLevel(true);
    } else if (i == 0) {
        show(modeText, text(Text::ModeNormal));
        blockLevel(false);
        LevelGame(false);
    }
}

void PreGameSelection::ModeButton() {
    if (modo == 1)
        ModoJuego(0);
    else if (modo == 0 && modoAI == kComputer)
        ModoJuego(1);
}

void PreGameSelection::PlayerButton() {
    const int next = SettingsKeys::Enemy.read(engine()) + 1;
    engine().settings().setInt(SettingsKeys::Enemy, next > kFriend ? kNobody : next);
    UpdateEnemy();
}

void PreGameSelection::LevelButton() {
    if (!levelPressable()) return;
    AIlevel = AIlevel + 1 > SettingsKeys::kMasterLevel ? 0 : AIlevel + 1;
    LevelGame(false);
}

int PreGameSelection::getLevelToLoad() {
    return SettingsKeys::GameType.read(engine());
}

void PreGameSelection::StartButton() {
    const int enemy = SettingsKeys::Enemy.read(engine());
    if (modo == 1) AIlevel = 0;
    // The two numbers after the game are 2 and 0 for a friend, 1 and 1 for the computer, 1 and 0
    // for nobody.
    hubOf(*this).connect(true, getLevelToLoad(), enemy == kFriend ? 2 : 1,
                         enemy == kComputer ? 1 : 0, modo, AIlevel, posChampionship);
}

void PreGameSelection::rebuild() {
    AIlevel = SettingsKeys::AIlevel.read(engine());
    // The mode is reset here because UpdateEnemy leaves it alone when the opponent is the
    // computer.
    ModoJuego(0);
    UpdateEnemy();
}

void PreGameSelection::UpdateEnemy() {
    modoAI = SettingsKeys::Enemy.read(engine());
    if (modoAI == kComputer) {
        show(playerText, text(Text::Computer));
        blockLevel(false);
        LevelGame(false);
        return;
    }
    // A championship is played against the computer only.
    ModoJuego(0);
    if (modoAI == kFriend || modoAI == kNobody) {
        show(playerText, text(modoAI == kFriend ? Text::Friend : Text::Nobody));
        // This has to follow ModoJuego(0), which has just unblocked the level and shown its name.
        blockLevel(true);
        LevelGame(true);
    }
}

void PreGameSelection::LevelGame(bool exep) {
    if (AIlevel >= 0 && AIlevel <= SettingsKeys::kMasterLevel) show(levelText, levelName(AIlevel));
    if (exep) show(levelText, text(Text::Random));
}
