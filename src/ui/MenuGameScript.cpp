#include "ui/MenuGameScript.h"

#include <algorithm>
#include <type_traits>

#include "ads/ManagerAds.h"
#include "common/MatchContext.h"
#include "common/RuleText.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/MatchPlayers.h"
#include "core/PoolGameScript.h"
#include "cue/cameraScript.h"

namespace {

constexpr RuleText kPlay{"PLAY", "JUGAR"};
constexpr RuleText kMainMenu{"MAIN MENU", "MENU PRINCIPAL"};
constexpr RuleText kPointsP1{"POINTS P1: ", "PUNTOS P1: "};
constexpr RuleText kPointsP2{"POINTS P2: ", "PUNTOS P2: "};
constexpr RuleText kNormalGame{"NORMAL GAME", "JUEGO NORMAL"};
constexpr RuleText kChampionship{" CHAMPIONSHIP: ", " CAMPEONATO: "};
constexpr RuleText kRetry{"RETRY", "REPETIR"};
constexpr RuleText kNext{"NEXT", "SIGUIENTE"};
constexpr RuleText kComputerWins{"Winner is Computer", "Ganador es la Maquina"};
constexpr RuleText kFriendWins{"Winner is Player 2", "Ganador es Player 2"};
constexpr RuleText kPlayer1Wins{"Winner is Player 1", "Ganador es Player 1"};
constexpr RuleText kChampion{"WINNER OF CHAMPIONSHIP!", "¡ERES EL GANADOR DEL CAMPEONATO!"};

// The mode of a championship.
constexpr int kChampionshipMode = 1;
// Below this stage only the final is left: 2 players.
constexpr int kFinalStage = 3;

void say(const platform::Ref<platform::Label>& label, const std::string& text) {
    if (platform::Label* l = label.get()) l->text = text;
}

template <class T>
void show(const platform::Ref<T>& part, bool shown) {
    if (T* p = part.get()) {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            p->setActive(shown);
        else
            p->gameObject().setActive(shown);
    }
}

}  // namespace

void MenuGameScript::onEnable() {
    hubOf(*this).onGameOver.subscribe(this, &MenuGameScript::onGameOver);
}

void MenuGameScript::onDisable() {
    hubOf(*this).onGameOver.unsubscribe(this, &MenuGameScript::onGameOver);
}

std::string MenuGameScript::stageTitle() const {
    return kChampionship.shown(RunState::of(engine()).isUk) + std::to_string(rankChampionship) +
           "/8";
}

void MenuGameScript::start() {
    platform::Engine& e = engine();
    show(ganador, false);
    e.time().timeScale = 0.0f;
    RunState::of(engine()).isPause = true;

    const MatchPlayers players = MatchPlayers::read(e);
    nomHumans = players.humans;
    nomAI = players.computers;
    AIlevel = SettingsKeys::AIlevel.read(e);
    rankChampionship = SettingsKeys::RankChamp.read(e);
    modoJuego = SettingsKeys::modoGame.read(e);

    say(playText, kPlay.shown(RunState::of(engine()).isUk));
    say(salirText, kMainMenu.shown(RunState::of(engine()).isUk));
    say(txtPuntosP1, kPointsP1.shown(RunState::of(engine()).isUk));
    say(txtPuntosP2, kPointsP2.shown(RunState::of(engine()).isUk));

    show(pantalla, true);
    show(playButton, true);
    show(salirButton, false);
    show(retryButton, false);
    show(tituloText, true);
    // The start screen offers PLAY alone.
    show(pauseButton, false);

    if (modoJuego == 0)
        say(tituloText, kNormalGame.shown(RunState::of(engine()).isUk));
    else if (modoJuego == kChampionshipMode)
        say(tituloText, stageTitle());

    if (!RunState::of(engine()).showStartScreen) onButtonPlay();
}

void MenuGameScript::onButtonPlay() {
    platform::Log& log = engine().log();
    log.debug("BUTTON PLAY");
    show(playButton, false);
    show(tituloText, false);
    show(pantalla, false);
    engine().time().timeScale = 1.0f;
    RunState::of(engine()).isPause = false;
    hubOf(*this).ActiveGhostLayer();
    show(pauseButton, true);
    log.debug("FIN BUTTON PLAY");
}

void MenuGameScript::onGameOver(const std::string&) {
    show(pantalla, true);
    show(ganador, true);
    show(retryButton, true);
    const bool championship = modoJuego == kChampionshipMode;
    if (MatchContext::of(*this).winner != 0) {
        say(retryText, kRetry.shown(RunState::of(engine()).isUk));
        // Player 2 is the computer only when one plays: a friend who wins is named as such.
        say(ganador, nomAI > 0 ? kComputerWins.shown(RunState::of(engine()).isUk)
                               : kFriendWins.shown(RunState::of(engine()).isUk));
        nextGame = false;
    } else if (championship && rankChampionship < kFinalStage) {
        // A normal game carries no stage of its own (a direct run stores none): only a
        // championship's final ends with the championship won.
        say(ganador, kChampion.shown(RunState::of(engine()).isUk));
        show(retryButton, false);
    } else {
        say(ganador, kPlayer1Wins.shown(RunState::of(engine()).isUk));
        if (championship) {
            say(tituloText, stageTitle());
            say(retryText, kNext.shown(RunState::of(engine()).isUk));
            show(tituloText, true);
            nextGame = true;
        } else {
            say(retryText, kRetry.shown(RunState::of(engine()).isUk));
            nextGame = false;
        }
    }
    show(salirButton, true);
}

void MenuGameScript::InterstitialControl() {
    if (ManagerAds* ads = ManagerAds::instance(engine()); ads && ads->ShowInterstitial())
        RunState::of(engine()).anuncio = 0;
}

void MenuGameScript::onButtonNextRetry() {
    InterstitialControl();
    platform::Engine& e = engine();
    const int scene = e.activeScene().index();
    if (!nextGame) {
        // The stored match keys stay as they are: the same stage at the same level again.
        e.loadScene(scene);
        return;
    }
    // One level up a stage, and the final against the master. Kept at the top level: a stored
    // request past it would be refused by the match loader, and NEXT would do nothing.
    rankChampionship /= 2;
    AIlevel = rankChampionship < kFinalStage ? SettingsKeys::kMasterLevel
                                             : std::min(AIlevel + 1, SettingsKeys::kMasterLevel);
    MatchPlayers{nomHumans, nomAI}.store(e);
    platform::Settings& settings = e.settings();
    settings.setInt(SettingsKeys::modoGame, kChampionshipMode);
    settings.setInt(SettingsKeys::AIlevel, AIlevel);
    settings.setInt(SettingsKeys::RankChamp, rankChampionship);
    hubOf(*this).connect(true, scene, nomHumans, nomAI, kChampionshipMode, AIlevel,
                         rankChampionship);
}

void MenuGameScript::onButtonSalir() {
    // As the pause panel's way back: the menu never opens frozen.
    engine().time().timeScale = 1.0f;
    RunState::of(engine()).isPause = false;
    engine().loadScene(SceneIndex::Menu);
}
