#pragma once
// The start and result screen of a match, and the championship it runs. The match opens frozen
// behind the start screen until PLAY; at the game over the same screen shows the winner and
// offers RETRY, or NEXT after a won championship stage, and MAIN MENU. A championship is three
// matches against the computer at stages 8, 4 and 2 (players left), its level rising 0, 1 and the
// final against the master (3).

#include <string>

#include "platform/platform.h"

class MenuGameScript : public platform::Component {
public:
    // 0 normal game, 1 championship ("modoGame").
    int modoJuego = 0;
    // The computer's level in this match ("AIlevel").
    int AIlevel = 0;
    // The championship stage of this match ("RankChamp"): 8, 4 or 2.
    int rankChampionship = 0;
    // The winner line.
    platform::Ref<platform::Label> ganador;
    // The players of this match ("nomHumans", "nomAI").
    int nomHumans = 0;
    int nomAI = 0;
    // The retry button means NEXT (true) or RETRY (false).
    bool nextGame = false;
    platform::Ref<platform::Label> playText, tituloText, salirText, retryText;
    platform::Ref<platform::Button> playButton, salirButton, retryButton;
    // The in-match pause button, shown once play starts.
    platform::Ref<platform::GameObject> pauseButton;
    // Captions before the two score counters; the HUD may have none.
    platform::Ref<platform::Label> txtPuntosP1, txtPuntosP2;
    // What the screen puts over the table while it shows (a backdrop that takes the pointer,
    // and the card under the texts and buttons); hidden while the match is played.
    platform::Ref<platform::GameObject> pantalla;

    // Whether matches open behind their start screen, for the whole run. A run that goes
    // through the game's own flow turns it on at launch; a run opened straight on a match (the
    // command line, a test, a match runner) leaves it off, and its matches, RETRY and NEXT
    // included, begin as if PLAY had been pressed at once.

    void onButtonPlay();
    void onButtonNextRetry();
    // MAIN MENU: the menu scene, with time running.
    void onButtonSalir();
    // The result text is not shown: the winner line is the screen's own.
    void onGameOver(const std::string& vic);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    // The ads manager's chance to show an interstitial before a reload.
    void InterstitialControl();
    // " CHAMPIONSHIP: 8/8" for the stage of this match.
    std::string stageTitle() const;
};
