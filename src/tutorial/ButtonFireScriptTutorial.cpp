/*
 * Turns the button and the bar into input for the cue. Game start finds the players and the cue
 * and sets the bar's range; after that update copies the bar's value into the cue, and a press
 * asks the cue of the player in TurnoPlayer to fire. The press also hides the button's object, and
 * ChangeTurno brings it back.
 */
#include "tutorial/ButtonFireScriptTutorial.h"

#include "common/MatchContext.h"
#include "common/SettingsKeys.h"
#include "controls/HumanPlayer.h"
#include "cue/PoolCue8Ball.h"

void ButtonFireScriptTutorial::awake() {
    TurnoPlayer = 0;
    if (!miButton) miButton = getComponent<platform::Button>();
    if (platform::Button* button = miButton.get()) {
        // The listener keeps a Ref and tests it, so a click that comes after this component is
        // gone does nothing.
        const platform::Ref<ButtonFireScriptTutorial> self(this);
        button->onClick.addListener([self] {
            if (self) self->ButtonFIre();
        });
    }
}

void ButtonFireScriptTutorial::onEnable() {
    hubOf(*this).onGameStart.subscribe(this, &ButtonFireScriptTutorial::onGameStart);
}

void ButtonFireScriptTutorial::onDisable() {
    hubOf(*this).onGameStart.unsubscribe(this, &ButtonFireScriptTutorial::onGameStart);
}

void ButtonFireScriptTutorial::onGameStart() {
    auto tagged = [this](std::string_view tag) -> BasePlayer* {
        platform::GameObject* o = engine().findWithTag(tag);
        return o ? o->getComponent<BasePlayer>() : nullptr;
    };
    player1 = tagged("1_Player");
    if (SettingsKeys::nomHumans.read(engine()) > 1) {
        hayPlayer2 = true;
        player2 = tagged("2_Player");
    }
    // Set before the cue lookup: without a PoolCue8Ball only the bar's range and the power copying
    // are lost, since firing goes through the player's own cue.
    allOk = true;
    PaloDisparo = TacoDisparo ? TacoDisparo->getComponent<PoolCue8Ball>() : nullptr;
    const PoolCue8Ball* cue = PaloDisparo.get();
    if (!cue) {
        engine().log().warning("ButtonFireScriptTutorial: the cue object carries no PoolCue8Ball");
        return;
    }
    if (platform::Slider* bar = barraPotencia.get())
        bar->setRange(cue->minPowerScalar, cue->m_powerScalar);
}

void ButtonFireScriptTutorial::showControls(bool shown) {
    // The button's components, not its object: this script lives there and must go on running
    // to show them again.
    if (platform::Button* button = miButton.get()) {
        button->setEnabled(shown);
        if (platform::Image* image = button->image()) image->setEnabled(shown);
    }
    if (platform::Slider* bar = barraPotencia.get()) bar->gameObject().setActive(shown);
}

void ButtonFireScriptTutorial::update() {
    const float timeScale = engine().time().timeScale;
    // Only exactly 0 and 1 act. At any other scale the controls stay as they were and the cue
    // keeps its last power.
    if (timeScale == 0) {
        showControls(false);
    } else if (timeScale == 1) {
        // The model stays where it is: only the power the cue fires with follows the bar.
        if (PoolCue8Ball* cue = PaloDisparo.get(); cue && barraPotencia)
            cue->m_powerScalar = barraPotencia->value();
        showControls(true);
    }
}

void ButtonFireScriptTutorial::ButtonFIre() {
    gameObject().setActive(false);
    if (!allOk) return;
    // Seat 0 means player1 and any other value player2, which game start leaves unset with a
    // single human; the press then ends without a shot.
    BasePlayer* player = TurnoPlayer == 0 ? player1.get() : player2.get();
    if (!player) return;
    player->InterfazVisible = false;
    player->hubActivado = false;
    if (PoolCue* cue = player->getCue()) cue->requestFireRPC();
}

void ButtonFireScriptTutorial::showFireButton(const BasePlayer& player) {
    if (platform::Button* button = miButton.get()) {
        // Only a HumanPlayer brings an image of its own; for another kind of player the button
        // keeps its sprite.
        if (const auto* human = dynamic_cast<const HumanPlayer*>(&player))
            if (platform::Image* image = button->image()) image->sprite = human->fireTexture;
    }
    gameObject().setActive(true);
}

void ButtonFireScriptTutorial::ChangeTurno(int turno) {
    TurnoPlayer = turno;
    if (turno == 0) {
        if (const BasePlayer* player = player1.get()) showFireButton(*player);
    } else if (turno == 1 && hayPlayer2) {
        if (const BasePlayer* player = player2.get()) showFireButton(*player);
    }
}
