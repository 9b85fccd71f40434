#pragma once
// The main menu's controller: shows one of its panels at a time with its title (the root
// menu, options, game types, the tutorial/rules chooser, the rules list and reader, the
// pre-game panel), keeps every text in the current language, switches and stores the sound,
// the language, the control scheme and the rules, and ends the game.

#include "common/RuleText.h"
#include "platform/platform.h"

class MenuElegirModoInGame;
class MenuToggle;
class MostrarReglas;

class MainMenuBonito : public platform::Component {
public:
    platform::Label* txtTitulo = nullptr;
    platform::GameObject* mainMenu = nullptr;
    platform::GameObject* menuOptiones = nullptr;
    platform::GameObject* menuModoGame = nullptr;
    platform::GameObject* menuModoTutorial = nullptr;
    platform::GameObject* menuModoReglas = nullptr;
    platform::GameObject* menuElegirInGame = nullptr;
    platform::GameObject* menuVerReglas = nullptr;
    MostrarReglas* scriptVerReglas = nullptr;
    MenuElegirModoInGame* scriptElegirModo = nullptr;
    platform::Label* txtIdioma = nullptr;
    platform::Label* txtSonido = nullptr;
    platform::Label* txtMenuPlay = nullptr;
    platform::Label* txtMenuTutorial = nullptr;
    platform::Label* txtMenuOptions = nullptr;
    platform::Label* txtTuto_Mecanic = nullptr;
    platform::Label* txtTuto_Reglas = nullptr;
    platform::Label* txtGame_8Ball = nullptr;
    platform::Label* txtGame_Clasic = nullptr;
    platform::Label* txtGame_Carambola = nullptr;
    platform::Label* txtRules_8Ball = nullptr;
    platform::Label* txtRules_Clasic = nullptr;
    platform::Label* txtRules_Carambola = nullptr;
    platform::Label* txtControlOption = nullptr;
    // The caption of the options' button that chooses the rules the matches are played by.
    platform::Label* txtRulesOption = nullptr;
    // The caption of the options' button that opens the ads consent panel.
    platform::Label* txtConsent = nullptr;
    // An exit has been asked for.
    bool cerrar = false;
    // The sound button's switch, shown on while the sound is.
    MenuToggle* sonidoSwitch = nullptr;
    // HOW TO PLAY, which can only be pressed while the build has the tutorial scene.
    platform::Button* buttonMechanics = nullptr;
    // Scaled seconds between the exit button and the end of the game.
    static constexpr float kExitDelay = 0.3f;

    void Button_MODO_JUEGOS();
    // Opens the pre-game panel for game `modo` (a match scene's index).
    void Button_ELEGIR_MODO_GAME(int modo);
    void Button_MODO_TUTOROIAL();
    void BUTTON_MECHANICS();
    void Button_MODO_REGLAS();
    void BUTTON_VER_REGLAS(int modo);
    void BUTTON_BACK_LEER_REGLAS();
    void Button_Optiones();
    // Back to the root menu from panel `borrar`: 0 options, 1 game types, 2 tutorial/rules,
    // 3 rules list; 4 is the pre-game panel's back, to the game types.
    void Button_BackOptions(int borrar);
    void Button_SONIDO();
    void Button_Cambiar_IDIOMA();
    void BUTTON_CONTROL();
    void BUTTON_RULES();
    void ButtonClose();

    // Writes the title for a panel (-1 the menu, 0 options, 1 game types, 2 tutorials, 4
    // rules) or a game (3, 5, 6, 7); another number leaves it.
    void TituloGame(int valor);
    // Every label in the current language.
    void Idioma();

protected:
    void start() override;

private:
    // The label shows the text in the run's language.
    void set(platform::Label* label, const RuleText& text) const;
    void showSound(bool on);
    void showControl();
    void showRules();
};
