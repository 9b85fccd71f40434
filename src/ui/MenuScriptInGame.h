#pragma once
// The pause panel's buttons; it sits on the panel object, which it hides and shows. The sound
// button's picture shows whether the sound is on. Restarting and leaving the match ask first,
// on the panel's confirmation card.

#include <string>

#include "common/RuleText.h"
#include "platform/platform.h"

class ConfirmCard;

class MenuScriptInGame : public platform::Component {
public:
    static constexpr RuleText kTitle{"PAUSE", "PAUSA"};
    static constexpr RuleText kResume{"RESUME", "CONTINUAR"};
    static constexpr RuleText kRestartQuestion{"RESTART THE MATCH?", "¿REINICIAR LA PARTIDA?"};
    static constexpr RuleText kRestart{"RESTART", "REINICIAR"};
    static constexpr RuleText kLeaveQuestion{"LEAVE THE MATCH?", "¿ABANDONAR LA PARTIDA?"};
    static constexpr RuleText kLeave{"LEAVE", "ABANDONAR"};

    // The sound button's picture and its two sprites.
    platform::Ref<platform::Image> soundImage;
    std::string soundOnSprite, soundOffSprite;
    // The panel's title and its resume button's caption, written in the run's language.
    platform::Ref<platform::Label> title, resumeText;
    // The panel's content, which a question takes the place of, and the card that asks it;
    // without a card the buttons act at once.
    platform::Ref<platform::GameObject> content;
    platform::Ref<ConfirmCard> confirm;

    // Pauses at time scale 1, resumes at 0; any other scale (a slow-motion replay) is left alone.
    // A question left open is dropped on resuming.
    void ButtonPause();
    void ButtonRestart();
    // Flips the stored sound volume between on and off.
    void ButtonAudio();
    void ButtonBackMenu();

protected:
    void start() override;

private:
    void showSound(bool on);
    // Runs `action` once the player has said yes to `question`.
    void askThen(const RuleText& question, const RuleText& answer, void (MenuScriptInGame::*action)());
    void restart();
    void backToMenu();
};
