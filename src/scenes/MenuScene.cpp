/*
 * Builds the menu screen in one of two variants, the main menu or the alternative one, as a
 * setting decides. The panels come from MenuLayout, and the builders here join them to a
 * controller component in two ways: layers and labels are stored in the controller's fields, and
 * clicks are bound to its methods. Panels are stacked on one canvas in the order they are built,
 * and all but the root menu's are hidden once made, so the controllers work by showing and hiding.
 * The question before quitting, the consent panel, the music and the click sounds are shared by
 * both variants and are added after the chosen menu.
 */
#include "scenes/MenuScene.h"

#include <functional>

#include "ads/AdsAccount.h"
#include "scenes/GdprPanelLayout.h"
#include "ads/Gdpr_Panel.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/LevelLoader.h"
#include "scenes/MatchAudio.h"
#include "scenes/MenuLayout.h"
#include "ui/MainMenuBonito.h"
#include "ui/MainMenuStateNew.h"
#include "ui/MenuBackKey.h"
#include "ui/MenuElegirModoInGame.h"
#include "ui/MenuToggle.h"
#include "ui/MostrarReglas.h"
#include "ui/PreGameMenuScript.h"
#include "ui/ReaderKeys.h"
#include "ui/SoundMixPanel.h"

namespace {

// Adds a listener and replaces none, so a button bound twice runs both actions. The button is
// dereferenced without a test: a control that MenuLayout left empty, such as the consent or the ad
// in a build without the ads, must not be passed here.
void on(const MenuKit::Control& c, std::function<void()> action) {
    c.button->onClick.addListener(std::move(action));
}

// The games in the order the lists show them.
constexpr int kGames[] = {SceneIndex::EightBallRace, SceneIndex::EightBallClassic,
                          SceneIndex::ThreeCushion, SceneIndex::Snooker};
// Index i here, in kRulesButtons, in kAltGames and in the balls drawn by MenuLayout::games has to
// mean the same game as kGames[i]. Index 2, for example, is ThreeCushion, "CaromButton" and the
// three carom balls. A new order has to be made in all of them at once.
const char* const kGameButtons[] = {"EightBallButton", "ClassicButton", "CaromButton",
                                    "SnookerButton"};
// Exactly four names, as MenuLayout::games takes its names as a reference to an array of four;
// another count does not compile.
const char* const kRulesButtons[] = {"EightBallRulesButton", "ClassicRulesButton",
                                     "CaromRulesButton", "SnookerRulesButton"};

// Snooker's entries carry the same text in both languages.
constexpr const char* kSnooker = "SNOOKER";

// The pre-game choices, bound to the panel's controller (either variant).
void bind(const MenuLayout::PreGame& pre, PreGameSelection& choice) {
    // The lambdas hold the component's address, so it has to live as long as the buttons can be
    // clicked. Both callers add it to the layer that holds those buttons.
    PreGameSelection* c = &choice;
    choice.playerText = pre.player.label;
    choice.modeText = pre.mode.label;
    choice.levelText = pre.level.label;
    choice.levelButton = pre.level.button;
    on(pre.player, [c] { c->PlayerButton(); });
    on(pre.mode, [c] { c->ModeButton(); });
    on(pre.level, [c] { c->LevelButton(); });
    on(pre.start, [c] { c->StartButton(); });
}

// Each pointer is dereferenced, so this is called only after the builders have filled the menu's
// fields.
void hide(std::initializer_list<platform::GameObject*> panels) {
    for (platform::GameObject* p : panels) p->setActive(false);
}

// A button that calls `action` of `menu`.
template <class Menu>
void on(const MenuKit::Control& c, Menu& menu, void (Menu::*action)()) {
    // The address is taken so that the lambda copies a pointer; the menu itself is neither copied
    // nor owned. Methods that need an argument do not fit this form and are bound with a lambda of
    // their own.
    Menu* m = &menu;
    on(c, [m, action] { (m->*action)(); });
}

// The exit icon asks first, on the question Escape asks on a root menu: only its yes quits.
template <class Menu>
void exitAsks(const MenuKit::Control& exit, MenuBackKey& keys, Menu& menu, void (Menu::*close)()) {
    // The click runs only ask(); the menu's closing method is put aside in keys.quit. That is a
    // single slot, which a second call would overwrite, and it is enough because one scene builds
    // just one of the two menus.
    MenuBackKey* k = &keys;
    platform::Button* button = exit.button;
    on(exit, [k, button] { k->ask(*button); });
    Menu* m = &menu;
    keys.quit = [m, close] { (m->*close)(); };
}

// The music and the effects apart, opened from the options' sound icon; hidden until then.
void buildSoundMix(platform::Scene& scene, platform::GameObject& canvas,
                   const MenuLayout::Options& options) {
    // The mixer is a layer of its own beside the options' layer, not inside it, so the component
    // is given both layers to go from one to the other.
    const MenuLayout::SoundRows rows = MenuLayout::soundMix(scene, canvas, "menuSonido");
    auto& mix = rows.panel.layer->addComponent<SoundMixPanel>();
    mix.layer = rows.panel.layer;
    mix.options = options.panel.layer;
    // The order is the switch's caption, the volume's caption, then the switch itself. The
    // MenuToggle is fetched from the object of the row made by MenuKit::toggle; the volume is a
    // plain button and has none.
    mix.music = {rows.music.label, rows.musicVolume.label,
                 rows.music.object->getComponent<MenuToggle>()};
    mix.effects = {rows.effects.label, rows.effectsVolume.label,
                   rows.effects.object->getComponent<MenuToggle>()};
    SoundMixPanel* m = &mix;
    using Channel = SoundMix::Channel;
    // The one listener here that sits on the options' layer; the others belong to the mixer's own
    // controls.
    on(options.mix, [m] { m->open(); });
    on(rows.back, [m] { m->back(); });
    on(rows.music, [m] { m->toggle(Channel::Music); });
    on(rows.effects, [m] { m->toggle(Channel::Effects); });
    on(rows.musicVolume, [m] { m->stepVolume(Channel::Music); });
    on(rows.effectsVolume, [m] { m->stepVolume(Channel::Effects); });
    // Its captions come when it opens, in the language of that moment.
    rows.panel.layer->setActive(false);
}

// The keys of a match beside a reader, following its language buttons.
void addReaderKeys(const MenuLayout::Reader& reader) {
    // Called by both menus for buttons that also change the language of the rules. As listeners
    // add up, one click on a language changes the rules and the keys together.
    auto& keys = reader.panel.layer->addComponent<ReaderKeys>();
    keys.text = reader.keys;
    ReaderKeys* k = &keys;
    on(reader.english, [k] { k->show(true); });
    on(reader.spanish, [k] { k->show(false); });
}

// ---------------------------------------------------------------- the main menu

void buildMainRoot(platform::Scene& scene, platform::GameObject& canvas, MainMenuBonito& menu,
                   MenuBackKey& keys) {
    const MenuLayout::Root root = MenuLayout::root(scene, canvas, "mainMenu");
    // The menu keeps the whole layer, not the card, so that the corner exit icon is shown and
    // hidden with the buttons.
    menu.mainMenu = root.panel.layer;
    // No caption is written here: the labels are handed to the menu, which can then set them in
    // the chosen language.
    menu.txtMenuPlay = root.play.label;
    menu.txtMenuTutorial = root.tutorial.label;
    menu.txtMenuOptions = root.options.label;
    on(root.play, menu, &MainMenuBonito::Button_MODO_JUEGOS);
    on(root.tutorial, menu, &MainMenuBonito::Button_MODO_TUTOROIAL);
    on(root.options, menu, &MainMenuBonito::Button_Optiones);
    exitAsks(root.exit, keys, menu, &MainMenuBonito::ButtonClose);
}

// The options, with the choice of controls; returns the consent button.
MenuKit::Control buildMainOptions(platform::Scene& scene, platform::GameObject& canvas,
                                  MainMenuBonito& menu) {
    MainMenuBonito* m = &menu;
    // The ad row stays off, so the panel has 3 + 1 + 1 = 5 rows with the ads (sound, language,
    // control, rules, consent) and 3 + 1 = 4 without them.
    const MenuLayout::Options options =
        MenuLayout::options(scene, canvas, "menuOptiones", {.control = true});
    menu.menuOptiones = options.panel.layer;
    menu.txtSonido = options.sound.label;
    menu.sonidoSwitch = options.sound.object->getComponent<MenuToggle>();
    menu.txtIdioma = options.language.label;
    menu.txtControlOption = options.control.label;
    menu.txtRulesOption = options.rules.label;
    // Empty in a build without the ads, where the options have no consent row; code that uses this
    // field has to allow for that.
    menu.txtConsent = options.consent.label;
    on(options.sound, menu, &MainMenuBonito::Button_SONIDO);
    on(options.language, menu, &MainMenuBonito::Button_Cambiar_IDIOMA);
    on(options.control, menu, &MainMenuBonito::BUTTON_CONTROL);
    on(options.rules, menu, &MainMenuBonito::BUTTON_RULES);
    // The number tells the menu which panel is being left: 0 the options, 1 the games, 2 the
    // lessons, 3 the rules' list, 4 the pre-game choices. The rules' reader goes back through a
    // method of its own.
    on(options.back, [m] { m->Button_BackOptions(0); });
    buildSoundMix(scene, canvas, options);
    // Still without a listener, as the panel it opens is built later; build() binds it.
    return options.consent;
}

// The games' list and the rules' list, side by side in kGames' order.
void buildMainGames(platform::Scene& scene, platform::GameObject& canvas, MainMenuBonito& menu) {
    MainMenuBonito* m = &menu;
    const MenuLayout::GameList games =
        MenuLayout::games(scene, canvas, "menuModoGame", kGameButtons);
    const MenuLayout::GameList rules =
        MenuLayout::games(scene, canvas, "menuModoReglas", kRulesButtons);
    menu.menuModoGame = games.panel.layer;
    menu.menuModoReglas = rules.panel.layer;
    // Addresses of the menu's label fields, so that the loop can fill them by index. Snooker has
    // no field, hence the null at its place.
    platform::Label** const gameLabels[] = {&menu.txtGame_8Ball, &menu.txtGame_Clasic,
                                            &menu.txtGame_Carambola, nullptr};
    platform::Label** const rulesLabels[] = {&menu.txtRules_8Ball, &menu.txtRules_Clasic,
                                             &menu.txtRules_Carambola, nullptr};
    // Only gameLabels is tested for null, so rulesLabels must have its null at the same index.
    // With i = 2 both lists' buttons get ThreeCushion and their labels go to the Carambola fields;
    // with i = 3 the else branch writes the fixed caption instead.
    for (int i = 0; i < 4; ++i) {
        // A local copy, captured by value: each button keeps its own game after the loop has moved
        // on.
        const int game = kGames[i];
        on(games.games[i], [m, game] { m->Button_ELEGIR_MODO_GAME(game); });
        on(rules.games[i], [m, game] { m->BUTTON_VER_REGLAS(game); });
        if (gameLabels[i]) {
            *gameLabels[i] = games.games[i].label;
            *rulesLabels[i] = rules.games[i].label;
        } else {
            // Written once here, since the menu holds no pointer to these two labels with which to
            // change them later.
            games.games[i].label->text = rules.games[i].label->text = kSnooker;
        }
    }
    on(games.back, [m] { m->Button_BackOptions(1); });
    on(rules.back, [m] { m->Button_BackOptions(3); });
}

// The rules button leads to the rules' list and not straight to the reader, as a game has to be
// picked first. The mechanics button is handed over as a button besides its label, so the menu can
// reach the control itself.
void buildMainLessons(platform::Scene& scene, platform::GameObject& canvas, MainMenuBonito& menu) {
    MainMenuBonito* m = &menu;
    const MenuLayout::Lessons lessons = MenuLayout::lessons(scene, canvas, "menuModoTutorial");
    menu.menuModoTutorial = lessons.panel.layer;
    menu.txtTuto_Mecanic = lessons.mechanics.label;
    menu.txtTuto_Reglas = lessons.rules.label;
    menu.buttonMechanics = lessons.mechanics.button;
    on(lessons.mechanics, menu, &MainMenuBonito::BUTTON_MECHANICS);
    on(lessons.rules, menu, &MainMenuBonito::Button_MODO_REGLAS);
    on(lessons.back, [m] { m->Button_BackOptions(2); });
}

// The rules' reader, one page whose text the language buttons change.
void buildMainReader(platform::Scene& scene, platform::GameObject& canvas, MainMenuBonito& menu) {
    const MenuLayout::Reader reader = MenuLayout::reader(scene, canvas, "menuVerReglas");
    menu.menuVerReglas = reader.panel.layer;
    auto& rulesReader = reader.panel.layer->addComponent<MostrarReglas>();
    MostrarReglas* r = &rulesReader;
    // A single label serves all games and both languages here, so its text is replaced each time;
    // the alternative menu makes a label for each game and language instead.
    rulesReader.txtRules = &MenuLayout::page(scene, reader, "RulesText");
    menu.scriptVerReglas = r;
    on(reader.english, [r] { r->BUTTON_LEER_IDIOMA(true); });
    on(reader.spanish, [r] { r->BUTTON_LEER_IDIOMA(false); });
    addReaderKeys(reader);
    // MenuLayout::reader makes no back button, unlike the lists, the lessons and the options, so
    // it is added here. MenuLayout::preGame leaves it to its caller too.
    on(MenuLayout::back(scene, reader.panel), menu, &MainMenuBonito::BUTTON_BACK_LEER_REGLAS);
}

// One panel serves all four games, so the game picked in the list has to reach it through the
// menu, which keeps the component in scriptElegirModo.
void buildMainPreGame(platform::Scene& scene, platform::GameObject& canvas, MainMenuBonito& menu) {
    MainMenuBonito* m = &menu;
    const MenuLayout::PreGame pre = MenuLayout::preGame(scene, canvas, "menuElegirInGame");
    menu.menuElegirInGame = pre.panel.layer;
    auto& choice = pre.panel.layer->addComponent<MenuElegirModoInGame>();
    bind(pre, choice);
    // bind() leaves the start button's caption alone, because the two menus treat it differently:
    // here the menu's component gets the label, while the alternative menu writes a fixed text.
    choice.txtEmpezar = pre.start.label;
    menu.scriptElegirModo = &choice;
    on(MenuLayout::back(scene, pre.panel), [m] { m->Button_BackOptions(4); });
}

// ---------------------------------------------------------------- the alternative main menu

// A game of the alternative menu: its entries' text, what they open, and its pre-game panel and
// rule pages, kept by the menu.
struct AltGame {
    const char* name;
    // Methods without an argument, one for each game, where the main menu passes the game's scene
    // index to a shared method.
    void (MainMenuStateNew::*play)();
    void (MainMenuStateNew::*rules)();
    const char* preGameName;
    // Pointers to members name a field of the menu without needing an instance. Thus one loop can
    // fill ball8Menu, classicMenu and the rest through menu.*game.preGame.
    platform::GameObject* MainMenuStateNew::*preGame;
    platform::Label* MainMenuStateNew::*rulesEn;
    platform::Label* MainMenuStateNew::*rulesEs;
};

// In the order of kGames.
const AltGame kAltGames[] = {
    {"8 BALL", &MainMenuStateNew::Ball8Button, &MainMenuStateNew::Ball_8_Rule, "ball8Menu",
     &MainMenuStateNew::ball8Menu, &MainMenuStateNew::ball8TxtEN, &MainMenuStateNew::ball8TxtESP},
    {"CLASSIC BALL", &MainMenuStateNew::ClassicBallButton, &MainMenuStateNew::Ball_Classic_Rule,
     "classicMenu", &MainMenuStateNew::classicMenu, &MainMenuStateNew::ballClasicTxtEN,
     &MainMenuStateNew::ballClasicTxtESP},
    {"3 CUSHION", &MainMenuStateNew::Bandas3Button, &MainMenuStateNew::Ball_3BANDA_Rule,
     "bandaMenu", &MainMenuStateNew::bandaMenu, &MainMenuStateNew::ball3BandasTxtEN,
     &MainMenuStateNew::ball3BandasTxtESP},
    {kSnooker, &MainMenuStateNew::SnookerBalllButton, &MainMenuStateNew::Ball_Snooker_Rule,
     "snookerMenu", &MainMenuStateNew::snookerMenu, &MainMenuStateNew::ballSnookerTxtEN,
     &MainMenuStateNew::ballSnookerTxtESP},
};

// The root is returned because the pre-game panels, built next, need its layer to go back to. Its
// captions are fixed text, so the menu is given no labels for them.
MenuLayout::Root buildAltRoot(platform::Scene& scene, platform::GameObject& canvas,
                              MainMenuStateNew& menu, MenuBackKey& keys) {
    const MenuLayout::Root root = MenuLayout::root(scene, canvas, "mainPanel");
    menu.mainPanel = root.panel.layer;
    root.play.label->text = "PLAY";
    root.tutorial.label->text = "TUTORIAL / RULES";
    root.options.label->text = "OPTIONS";
    on(root.play, menu, &MainMenuStateNew::PlayButton);
    on(root.tutorial, menu, &MainMenuStateNew::TutorialMenuButton);
    on(root.options, menu, &MainMenuStateNew::OptionsButton);
    exitAsks(root.exit, keys, menu, &MainMenuStateNew::ButtonClose);
    return root;
}

// The game's pages of rules, one a language, shown by enabling one label at a time; the menu
// writes them as it opens them, in the rules then in force.
void addRulePages(platform::Scene& scene, const MenuLayout::Reader& reader, MainMenuStateNew& menu,
                  const AltGame& game) {
    // References to the menu's own pointer fields: the assignments below write into the menu.
    // Without the & they would fill local copies and the fields would stay unset.
    platform::Label*& english = menu.*game.rulesEn;
    platform::Label*& spanish = menu.*game.rulesEs;
    // The object names repeat for each of the four games, so a page is told apart by its field in
    // the menu and not by its name.
    english = &MenuLayout::page(scene, reader, "RulesEN");
    spanish = &MenuLayout::page(scene, reader, "RulesES");
    // All eight labels, four games in two languages, fill the same page of the one reader. They
    // start disabled, or their texts would be drawn over each other.
    english->setEnabled(false);
    spanish->setEnabled(false);
}

// The game's pre-game panel, hidden; back leads to the main panel.
void buildAltPreGame(platform::Scene& scene, platform::GameObject& canvas, MainMenuStateNew& menu,
                     const AltGame& game, const MenuLayout::Root& root) {
    const MenuLayout::PreGame pre = MenuLayout::preGame(scene, canvas, game.preGameName);
    menu.*game.preGame = pre.panel.layer;
    auto& choice = pre.panel.layer->addComponent<PreGameMenuScript>();
    bind(pre, choice);
    choice.mainPanel = root.panel.layer;
    // The pointer is copied now, so the menu's title must already have been made; buildAltMenu
    // does that first.
    choice.tituloText = menu.tituloText;
    pre.start.label->text = "START GAME";
    PreGameMenuScript* c = &choice;
    // Back goes to the panel's own component, which knows the main panel from the field set above,
    // and not to the menu.
    on(MenuLayout::back(scene, pre.panel), [c] { c->BackButton(); });
    // Hidden here, which is why buildAltMenu does not list the four pre-game panels among those it
    // hides.
    pre.panel.layer->setActive(false);
}

// The games' list, the rules' list and the rules' reader, and each game's pre-game panel.
void buildAltGames(platform::Scene& scene, platform::GameObject& canvas, MainMenuStateNew& menu,
                   const MenuLayout::Root& root) {
    const MenuLayout::GameList games = MenuLayout::games(scene, canvas, "playMenu", kGameButtons);
    const MenuLayout::GameList rules = MenuLayout::games(scene, canvas, "rulesMenu", kRulesButtons);
    menu.playMenu = games.panel.layer;
    menu.rulesMenu = rules.panel.layer;
    // Made before the loop, since each game adds its two pages to it.
    const MenuLayout::Reader reader = MenuLayout::reader(scene, canvas, "rulesMenuFocus");
    menu.rulesMenuFocus = reader.panel.layer;
    for (int i = 0; i < 4; ++i) {
        const AltGame& game = kAltGames[i];
        games.games[i].label->text = rules.games[i].label->text = game.name;
        on(games.games[i], menu, game.play);
        on(rules.games[i], menu, game.rules);
        addRulePages(scene, reader, menu, game);
        buildAltPreGame(scene, canvas, menu, game, root);
    }
    on(games.back, menu, &MainMenuStateNew::BackButton);
    on(rules.back, menu, &MainMenuStateNew::BackTutoriaButton);
    on(reader.english, menu, &MainMenuStateNew::EnglishButton);
    on(reader.spanish, menu, &MainMenuStateNew::EspanishhButton);
    addReaderKeys(reader);
    on(MenuLayout::back(scene, reader.panel), menu, &MainMenuStateNew::RulesBackButton);
}

// Fixed captions again, so only the mechanics button itself is handed to the menu.
void buildAltLessons(platform::Scene& scene, platform::GameObject& canvas, MainMenuStateNew& menu) {
    const MenuLayout::Lessons lessons = MenuLayout::lessons(scene, canvas, "tutorialMenu");
    menu.tutorialMenu = lessons.panel.layer;
    lessons.mechanics.label->text = "TUTORIAL";
    lessons.rules.label->text = "RULES";
    menu.tutorialButton = lessons.mechanics.button;
    on(lessons.mechanics, menu, &MainMenuStateNew::TutorialButton);
    on(lessons.rules, menu, &MainMenuStateNew::RulesMenu);
    on(lessons.back, menu, &MainMenuStateNew::BackButton);
}

// The options, with an ad to watch; returns the consent button.
MenuKit::Control buildAltOptions(platform::Scene& scene, platform::GameObject& canvas,
                                 MainMenuStateNew& menu) {
    // With the ads this gives 3 + 2 = 5 rows: sound, language, rules, consent and the ad. Without
    // them it gives 3, as the ad row depends on the ads too. There is no row for the controls, so
    // options.control is empty.
    const MenuLayout::Options options =
        MenuLayout::options(scene, canvas, "optionsPanel", {.ad = true});
    menu.optionsPanel = options.panel.layer;
    menu.soundText = options.sound.label;
    menu.soundSwitch = options.sound.object->getComponent<MenuToggle>();
    menu.idiomaText = options.language.label;
    menu.rulesText = options.rules.label;
    on(options.sound, menu, &MainMenuStateNew::AudioButton);
    on(options.language, menu, &MainMenuStateNew::IdiomaButton);
    on(options.rules, menu, &MainMenuStateNew::RulesButton);
    // Without the ads both controls are empty, and writing their captions would go through a null
    // label.
    if (AdsAccount::shipped) {
        options.consent.label->text = "AD PRIVACY";
        options.ad.label->text = "WATCH AN AD";
        on(options.ad, menu, &MainMenuStateNew::ButtonAuncio);
    }
    on(options.back, menu, &MainMenuStateNew::BackButton);
    buildSoundMix(scene, canvas, options);
    return options.consent;
}

// The question Escape asks on a root menu: keep playing (the gold one, as a slip of the key
// should cost nothing) or quit. Hidden until asked.
void buildQuitQuestion(platform::Scene& scene, platform::GameObject& canvas, MenuBackKey& keys) {
    // Made without captions; the two labels are handed to the keys' component along with the
    // layer.
    const MenuLayout::Panel ask = MenuLayout::panel(scene, canvas, "menuSalir", 2);
    const MenuKit::Control stay =
        MenuLayout::button(scene, ask, 0, "StayButton", MenuKit::Emphasis::Main);
    const MenuKit::Control quit = MenuLayout::button(scene, ask, 1, "QuitButton");
    MenuBackKey* k = &keys;
    on(quit, [k] { k->answer(true); });
    on(stay, [k] { k->answer(false); });
    // Leaving by the corner button counts as staying, so the "Quit" row is the one way to a true
    // answer here.
    on(MenuLayout::back(scene, ask), [k] { k->answer(false); });
    keys.question = ask.layer;
    keys.quitText = quit.label;
    keys.stayText = stay.label;
    ask.layer->setActive(false);
}

}  // namespace

// The order of the steps matters: the menu first, as it gives the consent button, then the panels
// that must lie over it, then the sounds.
void MenuScene::build(platform::Scene& scene) {
    platform::GameObject& canvas = MenuKit::screen(scene);
    scene.createObject("LevelLoader").addComponent<LevelLoader>();
    auto& keys = canvas.addComponent<MenuBackKey>();
    // The setting is read once, while the scene is built; changing it later has no effect on a
    // menu already standing. Zero gives the main menu, any other value the alternative one.
    const MenuKit::Control consentButton = SettingsKeys::MenuAlt.read(scene.engine()) != 0
                                               ? buildAltMenu(scene, canvas, keys)
                                               : buildMainMenu(scene, canvas, keys);
    // After the menu, so that the question lies over the root panel it is asked on.
    buildQuitQuestion(scene, canvas, keys);
    // Built last, so that it lies over every panel.
    if (AdsAccount::shipped) {
        // The same condition under which MenuLayout::options makes the consent row, so
        // consentButton has a button to bind whenever this branch runs.
        Gdpr_Panel* consent = &GdprPanelLayout::build(scene, canvas);
        on(consentButton, [consent] { consent->ButtonGDPR(); });
    }
    // Music under the menus, and a click for every button.
    MatchAudio::music(scene);
    // The filter is given an object and accepts it whatever it is.
    MatchAudio::clicks(scene, [](const platform::GameObject&) { return true; });
    MatchAudio::followSoundSwitch(scene);
}

// The controller lives on an object of its own, outside the canvas's panels, so hiding a panel
// does not switch it off.
MenuKit::Control MenuScene::buildMainMenu(platform::Scene& scene, platform::GameObject& canvas,
                                          MenuBackKey& keys) {
    auto& menu = scene.createObject("MainMenuBonito").addComponent<MainMenuBonito>();
    // Before the reader: MenuLayout::reader looks through the canvas's children for one named
    // "Title" and would find none if this came later.
    menu.txtTitulo = &MenuLayout::title(scene, canvas, {});
    buildMainRoot(scene, canvas, menu, keys);
    const MenuKit::Control consent = buildMainOptions(scene, canvas, menu);
    buildMainGames(scene, canvas, menu);
    buildMainLessons(scene, canvas, menu);
    buildMainReader(scene, canvas, menu);
    buildMainPreGame(scene, canvas, menu);
    // The root layer, mainMenu, is left out and so is the panel the screen opens on. The sound
    // mixer is missing because buildSoundMix has hidden it already.
    hide({menu.menuOptiones, menu.menuModoGame, menu.menuModoReglas, menu.menuModoTutorial,
          menu.menuVerReglas, menu.menuElegirInGame});
    return consent;
}

MenuKit::Control MenuScene::buildAltMenu(platform::Scene& scene, platform::GameObject& canvas,
                                         MenuBackKey& keys) {
    auto& menu = scene.createObject("MainMenuStateNew").addComponent<MainMenuStateNew>();
    // First of the steps, for two reasons: the reader searches the canvas for the title, and each
    // pre-game panel copies this pointer.
    menu.tituloText = &MenuLayout::title(scene, canvas, "BILLIARD");
    const MenuLayout::Root root = buildAltRoot(scene, canvas, menu, keys);
    buildAltGames(scene, canvas, menu, root);
    buildAltLessons(scene, canvas, menu);
    const MenuKit::Control consent = buildAltOptions(scene, canvas, menu);
    hide(
        {menu.playMenu, menu.rulesMenu, menu.rulesMenuFocus, menu.tutorialMenu, menu.optionsPanel});
    return consent;
}
