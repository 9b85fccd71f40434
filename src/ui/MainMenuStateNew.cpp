/*
 * Drives the alternative menu by hiding one panel and showing the next, with titles fixed in
 * English. Choosing a game stores its number in the settings before its pre-game panel opens. The
 * rules reader works by an index from 0 to 3 and its own language flag, isEnglish, which is
 * separate from the run's isUk. Opening a page fills its labels in both languages and enables one,
 * so switching language just opens the same page again.
 */
#include "ui/MainMenuStateNew.h"

#include "ads/ManagerAds.h"
#include "common/RuleText.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "ui/MenuToggle.h"
#include "ui/MostrarReglas.h"
#include "ui/PreGameMenuScript.h"
#include "ui/RulesChoice.h"
#include "ui/SoundSwitch.h"

namespace {

constexpr const char* kTutorialTitle = "TUTORIAL /RULES";
// The reader's games, by the index of their rules.
constexpr int kReaderGames[] = {SceneIndex::EightBallRace, SceneIndex::EightBallClassic,
                                SceneIndex::ThreeCushion, SceneIndex::Snooker};
// Runs parallel to kReaderGames and to the label arrays in rulesLabel(): index 2 is three cushion
// in all of them. A change of order has to be made in each.
constexpr const char* kReaderTitles[] = {"8 BALL RULES", "CLASSIC BALL RULES", "3 CUSHION RULES",
                                         "SNOOKER RULES"};

void show(platform::GameObject* panel, bool shown) {
    if (panel) panel->setActive(shown);
}

void enable(platform::Label* label, bool on) {
    if (label) label->setEnabled(on);
}

}  // namespace

// The sound caption is not written here; OptionsButton() does that each time the options open.
void MainMenuStateNew::start() {
    showLanguage();
    if (tutorialButton)
        tutorialButton->setInteractable(engine().sceneTable().find(SceneIndex::Tutorial) !=
                                        nullptr);
}

// Follows the run's language, not the reader's isEnglish. The rules caption is written here too
// because it depends on both the language and the rules chosen.
void MainMenuStateNew::showLanguage() {
    const RunState& run = RunState::of(engine());
    if (idiomaText) idiomaText->text = run.isUk ? "Language: English" : "Idioma: Castellano";
    if (rulesText) rulesText->text = RulesChoice::caption(engine()).shown(run.isUk);
}

void MainMenuStateNew::PlayButton() {
    if (tituloText) tituloText->text = "PLAY";
    show(mainPanel, false);
    show(playMenu, true);
}

void MainMenuStateNew::openGame(int game, platform::GameObject* panel) {
    // Stored first, so the choice is already in the settings when UpdateData(), which is given no
    // game number, runs below.
    engine().settings().setInt(SettingsKeys::GameType, game);
    show(playMenu, false);
    show(panel, true);
    if (panel)
        if (auto* script = panel->getComponent<PreGameMenuScript>()) script->UpdateData();
}

void MainMenuStateNew::Ball8Button() {
    openGame(SceneIndex::EightBallRace, ball8Menu);
}

void MainMenuStateNew::ClassicBallButton() {
    openGame(SceneIndex::EightBallClassic, classicMenu);
}

void MainMenuStateNew::Bandas3Button() {
    openGame(SceneIndex::ThreeCushion, bandaMenu);
}

void MainMenuStateNew::SnookerBalllButton() {
    openGame(SceneIndex::Snooker, snookerMenu);
}

// Reads back the number openGame() stores, so it follows the last game chosen.
int MainMenuStateNew::getLevelToLoad() {
    return SettingsKeys::GameType.read(engine());
}

void MainMenuStateNew::TutorialMenuButton() {
    if (tituloText) tituloText->text = kTutorialTitle;
    show(mainPanel, false);
    show(tutorialMenu, true);
}

void MainMenuStateNew::TutorialButton() {
    engine().loadScene(SceneIndex::Tutorial);
}

// The title is left alone, since the list of rules shares the one TutorialMenuButton() wrote.
void MainMenuStateNew::RulesMenu() {
    show(tutorialMenu, false);
    show(rulesMenu, true);
}

void MainMenuStateNew::BackTutoriaButton() {
    show(tutorialMenu, true);
    show(rulesMenu, false);
}

// The index is not checked here: openReader() rejects anything outside 0 to 3 first, and
// RulesBackButton() counts within that range.
platform::Label* MainMenuStateNew::rulesLabel(int index, bool english) const {
    platform::Label* const en[] = {ball8TxtEN, ballClasicTxtEN, ball3BandasTxtEN, ballSnookerTxtEN};
    platform::Label* const es[] = {ball8TxtESP, ballClasicTxtESP, ball3BandasTxtESP,
                                   ballSnookerTxtESP};
    return english ? en[index] : es[index];
}

void MainMenuStateNew::openReader(int index) {
    if (index < 0 || index > 3) return;
    // Remembered so that the language buttons can open the same page again.
    ruleIndex = index;
    if (tituloText) tituloText->text = kReaderTitles[index];
    show(rulesMenu, false);
    show(rulesMenuFocus, true);
    // Looked up at each opening, so a change between the rule sets shows the next time a page is
    // opened. The result is dereferenced directly, so rulesOf() must have an entry for every game
    // in kReaderGames.
    const RuleText& rules =
        *MostrarReglas::rulesOf(kReaderGames[index], RunState::of(engine()).officialRules);
    // Both languages are written, though only one is shown.
    for (const bool english : {true, false})
        if (platform::Label* page = rulesLabel(index, english))
            page->text = english ? rules.english : rules.spanish;
    // With index 1 and isEnglish true, ballClasicTxtESP goes off and ballClasicTxtEN comes on.
    // After a language switch this is what removes the page shown before.
    enable(rulesLabel(index, !isEnglish), false);
    enable(rulesLabel(index, isEnglish), true);
}

void MainMenuStateNew::Ball_8_Rule() {
    openReader(0);
}

void MainMenuStateNew::Ball_Classic_Rule() {
    openReader(1);
}

void MainMenuStateNew::Ball_3BANDA_Rule() {
    openReader(2);
}

void MainMenuStateNew::Ball_Snooker_Rule() {
    openReader(3);
}

void MainMenuStateNew::EnglishButton() {
    // Pressing the language already shown changes nothing; otherwise the flag has to flip before
    // openReader() reads it.
    if (isEnglish) return;
    isEnglish = true;
    openReader(ruleIndex);
}

void MainMenuStateNew::EspanishhButton() {
    if (!isEnglish) return;
    isEnglish = false;
    openReader(ruleIndex);
}

void MainMenuStateNew::RulesBackButton() {
    // Puts back the title openReader() replaced; the way back leads to the tutorial panel and
    // skips the list of rules.
    if (tituloText) tituloText->text = kTutorialTitle;
    show(rulesMenuFocus, false);
    show(tutorialMenu, true);
    // Turning off the current language is enough, as openReader() has already turned off the other
    // one for the page it showed. All four are covered, so the page need not be known.
    for (int i = 0; i < 4; ++i) enable(rulesLabel(i, isEnglish), false);
}

void MainMenuStateNew::OptionsButton() {
    if (tituloText) tituloText->text = "OPTIONS";
    // Read afresh at each opening, so a sound setting changed elsewhere is shown correctly.
    UpdateAudio(SoundSwitch::isOn(engine()));
    show(mainPanel, false);
    show(optionsPanel, true);
}

void MainMenuStateNew::UpdateAudio(bool on) {
    if (soundText) soundText->text = on ? "Audio: ON" : "Audio: OFF";
    if (soundSwitch) soundSwitch->setOn(on);
}

void MainMenuStateNew::AudioButton() {
    UpdateAudio(SoundSwitch::toggle(engine()));
}

void MainMenuStateNew::IdiomaButton() {
    // Flips the run's flag without touching the settings; the reader keeps its own language.
    RunState::of(engine()).isUk = !RunState::of(engine()).isUk;
    showLanguage();
}

void MainMenuStateNew::RulesButton() {
    RulesChoice::toggle(engine());
    // Refreshes the rules caption along with the language one.
    showLanguage();
}

void MainMenuStateNew::BackButton() {
    if (tituloText) tituloText->text = "BILLIARD";
    // Hides all three panels that lead back here, so the button need not know which was open. The
    // pre-game panels and the rules list are not among them.
    show(optionsPanel, false);
    show(tutorialMenu, false);
    show(playMenu, false);
    show(mainPanel, true);
}

void MainMenuStateNew::ButtonClose() {
    // Unlike MainMenuBonito, this menu asks to quit at once, without a delay.
    stopAllSequences();
    engine().application().quit();
}

void MainMenuStateNew::ButtonAuncio() {
    if (ManagerAds* ads = ManagerAds::instance(engine())) ads->ShowInterstitial();
}
