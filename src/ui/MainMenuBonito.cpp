/*
 * Moves the menu between its panels: a button hides the panel it belongs to, writes the title and
 * shows the next one. Titles and games share one set of numbers, so the number a game button
 * passes picks both its title and its data. Language, control and rules are read back from the
 * run's state whenever a caption is written. Labels hold plain text, so Idioma() has to run after
 * a language change for them to follow it.
 */
#include "ui/MainMenuBonito.h"

#include "common/RuleText.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "ui/MenuElegirModoInGame.h"
#include "ui/MenuToggle.h"
#include "ui/MostrarReglas.h"
#include "ui/RulesChoice.h"
#include "ui/SoundSwitch.h"

namespace {

constexpr RuleText kIdioma{"LANGUAGE: ENGLISH", "IDIOMA: CASTELLANO"};
constexpr RuleText kPlay{"PLAY", "JUGAR"};
constexpr RuleText kTutorial{"TUTORIAL / RULES", "TUTORIAL / REGLAS"};
constexpr RuleText kOptions{"OPTIONS", "OPCIONES"};
constexpr RuleText kMechanics{"HOW TO PLAY", "COMO JUGAR"};
constexpr RuleText kRules{"RULES", "REGLAS"};
constexpr RuleText kEightBall{"8 BALL", "BOLA 8"};
constexpr RuleText kClassic{"CLASSIC BILLIARD", "BILLAR CLÁSICO"};
constexpr RuleText kCarom{"3 CUSHION BALL", "CARAMBOLA 3 BANDAS"};
constexpr RuleText kControlNew{"CONTROL: NEW", "CONTROL: NUEVO"};
constexpr RuleText kControlOld{"CONTROL: OLD", "CONTROL: VIEJO"};
constexpr RuleText kSoundOn{"AUDIO: ON", "AUDIO: SI"};
constexpr RuleText kSoundOff{"AUDIO: OFF", "AUDIO: NO"};
constexpr RuleText kConsent{"AD PRIVACY", "PRIVACIDAD"};

// Titles by number from -1; the leading blank of the game titles is part of them.
constexpr RuleText kTitles[] = {
    {"BILLIARD", "BILLAR"},
    {"OPTIONS", "OPCIONES"},
    {"MODE GAMES", "MODOS DE JUEGO"},
    {"TUTORIALS", "TUTORIALES"},
    {" 8 BALL", " 8 BALL"},
    {"RULES", "REGLAS"},
    {" CLASSIC BILLIARD", " BILLAR CLASICO"},
    {" 3 CUSHION BALL", " CARAMBOLAS"},
    {" SNOOKER", " SNOOKER"},
};
// A title's place in the table is its number minus this: -1 gives place 0, BILLIARD, and game 3
// gives place 4, 8 BALL. The entries' order is therefore fixed by the numbers the buttons pass.
constexpr int kFirstTitle = -1;
// The numbers left out, 3, 5, 6 and 7, are the games' own titles.
constexpr int kTitleOptions = 0, kTitleGames = 1, kTitleTutorials = 2, kTitleRules = 4;

// A panel the scene has not wired is passed over.
void show(platform::GameObject* panel, bool shown) {
    if (panel) panel->setActive(shown);
}

}  // namespace

void MainMenuBonito::set(platform::Label* label, const RuleText& text) const {
    if (label) label->text = text.shown(RunState::of(engine()).isUk);
}

void MainMenuBonito::start() {
    Idioma();
    // Has to follow Idioma(), which ends by writing the options title.
    TituloGame(kFirstTitle);
    // A match may have been left paused.
    engine().time().timeScale = 1.0f;
    RunState::of(engine()).isPause = false;
    // Until the build has the tutorial scene, HOW TO PLAY would lead nowhere.
    if (buttonMechanics)
        buttonMechanics->setInteractable(engine().sceneTable().find(SceneIndex::Tutorial) !=
                                         nullptr);
}

void MainMenuBonito::TituloGame(int valor) {
    const int i = valor - kFirstTitle;
    // Numbers outside -1 to 7 keep the title already shown.
    if (i < 0 || i >= int(std::size(kTitles))) return;
    set(txtTitulo, kTitles[i]);
}

void MainMenuBonito::Idioma() {
    set(txtIdioma, kIdioma);
    set(txtMenuPlay, kPlay);
    set(txtMenuTutorial, kTutorial);
    set(txtMenuOptions, kOptions);
    set(txtTuto_Mecanic, kMechanics);
    set(txtTuto_Reglas, kRules);
    set(txtGame_8Ball, kEightBall);
    set(txtRules_8Ball, kEightBall);
    set(txtGame_Clasic, kClassic);
    set(txtRules_Clasic, kClassic);
    set(txtGame_Carambola, kCarom);
    set(txtRules_Carambola, kCarom);
    set(txtConsent, kConsent);
    // These three captions depend on a current choice as well as on the language, so they go
    // through the helpers their buttons also use.
    showControl();
    showRules();
    showSound(SoundSwitch::isOn(engine()));
    // Leaves the options title in place, so a caller on another panel has to write its own
    // afterwards, as start() does.
    TituloGame(kTitleOptions);
}

// Only displays the state it is given, on the caption and the switch together; changing the sound
// is left to SoundSwitch.
void MainMenuBonito::showSound(bool on) {
    set(txtSonido, on ? kSoundOn : kSoundOff);
    if (sonidoSwitch) sonidoSwitch->setOn(on);
}

void MainMenuBonito::showControl() {
    set(txtControlOption, RunState::of(engine()).isNuevoControl ? kControlNew : kControlOld);
}

void MainMenuBonito::showRules() {
    set(txtRulesOption, RulesChoice::caption(engine()));
}

void MainMenuBonito::Button_MODO_JUEGOS() {
    show(mainMenu, false);
    TituloGame(kTitleGames);
    show(menuModoGame, true);
}

// The same number goes to the title and to the pre-game script: 6 writes 3 CUSHION BALL and asks
// for that game's data.
void MainMenuBonito::Button_ELEGIR_MODO_GAME(int modo) {
    show(menuModoGame, false);
    TituloGame(modo);
    show(menuElegirInGame, true);
    if (scriptElegirModo) scriptElegirModo->UpdateData(modo);
}

void MainMenuBonito::Button_MODO_TUTOROIAL() {
    show(mainMenu, false);
    TituloGame(kTitleTutorials);
    show(menuModoTutorial, true);
}

// Makes no check of its own that the scene exists; start() has switched the button off when it
// does not.
void MainMenuBonito::BUTTON_MECHANICS() {
    engine().loadScene(SceneIndex::Tutorial);
}

void MainMenuBonito::Button_MODO_REGLAS() {
    show(menuModoTutorial, false);
    TituloGame(kTitleRules);
    show(menuModoReglas, true);
}

void MainMenuBonito::BUTTON_VER_REGLAS(int modo) {
    TituloGame(modo);
    show(menuModoReglas, false);
    show(menuVerReglas, true);
    // The language is handed over as the reader opens. Idioma() does not rewrite the reader's
    // text, so it stays in that language until the next opening.
    if (scriptVerReglas) scriptVerReglas->ActualiarRuleTxt(modo, RunState::of(engine()).isUk);
}

// Goes up one level, to the list of rules, not to the root menu.
void MainMenuBonito::BUTTON_BACK_LEER_REGLAS() {
    show(menuVerReglas, false);
    TituloGame(kTitleRules);
    show(menuModoReglas, true);
}

void MainMenuBonito::Button_Optiones() {
    show(mainMenu, false);
    TituloGame(kTitleOptions);
    show(menuOptiones, true);
}

void MainMenuBonito::Button_BackOptions(int borrar) {
    // Taken first because it goes up one level only; the numbers below all lead to the root menu.
    if (borrar == 4) {
        show(menuElegirInGame, false);
        show(menuModoGame, true);
        TituloGame(kTitleGames);
        return;
    }
    platform::GameObject* const left[] = {menuOptiones, menuModoGame, menuModoTutorial,
                                          menuModoReglas};
    // The number is the place in the array: 2 hides menuModoTutorial. One outside 0 to 3 hides
    // nothing, yet the root menu and its title are still shown.
    if (borrar >= 0 && borrar < int(std::size(left))) show(left[borrar], false);
    TituloGame(kFirstTitle);
    show(mainMenu, true);
}

void MainMenuBonito::Button_SONIDO() {
    // Shows what toggle() returns, so caption and switch follow the resulting state.
    showSound(SoundSwitch::toggle(engine()));
}

void MainMenuBonito::Button_Cambiar_IDIOMA() {
    RunState::of(engine()).isUk = !RunState::of(engine()).isUk;
    engine().settings().setInt(SettingsKeys::isUK, RunState::of(engine()).isUk ? 1 : 0);
    // Rewrites every caption, the control and rules ones included, from the flag just flipped.
    Idioma();
    TituloGame(kTitleOptions);
}

void MainMenuBonito::BUTTON_CONTROL() {
    RunState::of(engine()).isNuevoControl = !RunState::of(engine()).isNuevoControl;
    engine().settings().setInt(SettingsKeys::ControlGame,
                               RunState::of(engine()).isNuevoControl ? 1 : 0);
    // Asks for the settings to be written now instead of at the end of the program.
    engine().settings().flush();
    showControl();
}

void MainMenuBonito::BUTTON_RULES() {
    RulesChoice::toggle(engine());
    showRules();
}

void MainMenuBonito::ButtonClose() {
    // A second press during the delay is ignored, so one exit is scheduled.
    if (cerrar) return;
    cerrar = true;
    // Comes before invoke(), so it cannot cancel the exit scheduled below. The delay runs in
    // scaled time, which start() has set back to normal speed.
    stopAllSequences();
    // The desktop's end of the program: the main loop stops after the frame and the settings
    // are flushed on the way out.
    invoke([this] { engine().application().quit(); }, kExitDelay);
}
