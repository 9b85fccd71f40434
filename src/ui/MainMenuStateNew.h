#pragma once
// The alternative main menu's controller, in English: a root panel, a play panel leading to
// one pre-game panel per game, a tutorial/rules panel with a reader whose English and Spanish
// rules are eight labels of their own, and options for the sound, the rules the matches are
// played by and, for this run only, the language.

#include "platform/platform.h"

class MenuToggle;
class PreGameMenuScript;

class MainMenuStateNew : public platform::Component {
public:
    platform::GameObject* mainPanel = nullptr;
    // The pre-game panels of games 3, 5, 6 and 7; each carries a PreGameMenuScript.
    platform::GameObject* ball8Menu = nullptr;
    platform::GameObject* classicMenu = nullptr;
    platform::GameObject* bandaMenu = nullptr;
    platform::GameObject* snookerMenu = nullptr;
    platform::GameObject* playMenu = nullptr;
    platform::GameObject* tutorialMenu = nullptr;
    platform::GameObject* rulesMenu = nullptr;
    platform::GameObject* rulesMenuFocus = nullptr;
    platform::GameObject* optionsPanel = nullptr;
    platform::Label* soundText = nullptr;
    platform::Label* idiomaText = nullptr;
    // The caption of the button that chooses the rules; it follows the language.
    platform::Label* rulesText = nullptr;
    platform::Label* tituloText = nullptr;
    // The reader's language, English whenever the menu scene loads.
    bool isEnglish = true;
    // The rules shown last: 0 game 3, 1 game 5, 2 game 6, 3 game 7.
    int ruleIndex = 0;
    platform::Label* ball8TxtEN = nullptr;
    platform::Label* ballClasicTxtEN = nullptr;
    platform::Label* ball3BandasTxtEN = nullptr;
    platform::Label* ballSnookerTxtEN = nullptr;
    platform::Label* ball8TxtESP = nullptr;
    platform::Label* ballClasicTxtESP = nullptr;
    platform::Label* ball3BandasTxtESP = nullptr;
    platform::Label* ballSnookerTxtESP = nullptr;
    // The sound button's switch, shown on while the sound is.
    MenuToggle* soundSwitch = nullptr;
    platform::Button* tutorialButton = nullptr;

    void PlayButton();
    void Ball8Button();
    void ClassicBallButton();
    void Bandas3Button();
    void SnookerBalllButton();
    int getLevelToLoad();
    void TutorialMenuButton();
    void TutorialButton();
    void RulesMenu();
    void BackTutoriaButton();
    void Ball_8_Rule();
    void Ball_Classic_Rule();
    void Ball_3BANDA_Rule();
    void Ball_Snooker_Rule();
    void EnglishButton();
    void EspanishhButton();
    void RulesBackButton();
    void OptionsButton();
    void AudioButton();
    void IdiomaButton();
    void RulesButton();
    void BackButton();
    void ButtonClose();
    // Shows an interstitial now, if the run's ads manager has one; nothing happens otherwise.
    void ButtonAuncio();

protected:
    void start() override;

private:
    void openGame(int game, platform::GameObject* panel);
    void openReader(int index);
    void UpdateAudio(bool on);
    // The language's and the rules' captions, in the run's language.
    void showLanguage();
    // The four rules labels of one language, games 3, 5, 6, 7 in order.
    platform::Label* rulesLabel(int index, bool english) const;
};
