/*
 * Ties the fire button and the power slider to the cue for the length of a match. Game start looks
 * up the players and the cue and fits the sliders to its power limits. From then on update carries
 * a moved slider through the power bar to the cue, a click hides the button and asks the cue of
 * the player on turn to fire, and the next hand-over to a human shows it again. A click before
 * game start fires nothing, as allOk is still false.
 */
#include "controls/ButtonFireScript.h"

#include <algorithm>
#include <cmath>

#include "common/MatchContext.h"
#include "core/MatchPlayers.h"
#include "controls/HumanPlayer.h"
#include "cue/PoolCue.h"

void ButtonFireScript::awake() {
    TurnoPlayer = 0;
    if (!miButton) miButton = getComponent<platform::Button>();
    if (platform::Button* button = miButton.get()) {
        // The handler holds a reference it can test, so a click after this component is gone does
        // nothing.
        const platform::Ref<ButtonFireScript> self(this);
        button->onClick.addListener([self] {
            if (self) self->ButtonFIre();
        });
    }
    // For its whole life, not only while shown: the button hides itself once it fires, and the
    // hand-over is what shows it again.
    hubOf(*this).onHandOver.subscribe(this, &ButtonFireScript::ChangeTurno);
}

void ButtonFireScript::onDestroy() {
    hubOf(*this).onHandOver.unsubscribe(this, &ButtonFireScript::ChangeTurno);
}

// Paired with onDisable, so hiding and showing the button does not pile up subscriptions.
void ButtonFireScript::onEnable() {
    hubOf(*this).onGameStart.subscribe(this, &ButtonFireScript::onGameStart);
}

void ButtonFireScript::onDisable() {
    hubOf(*this).onGameStart.unsubscribe(this, &ButtonFireScript::onGameStart);
}

void ButtonFireScript::onGameStart() {
    const int humans = MatchPlayers::read(engine()).humans;
    auto humanTagged = [this](std::string_view tag) -> HumanPlayer* {
        platform::GameObject* o = engine().findWithTag(tag);
        return o ? o->getComponent<HumanPlayer>() : nullptr;
    };
    player1 = humanTagged("1_Player");
    // With a single human player2 is not looked up, and hayPlayer2 keeps ChangeTurno from showing
    // the button for seat 1.
    if (humans > 1) {
        hayPlayer2 = true;
        player2 = humanTagged("2_Player");
    }
    allOk = true;
    if (platform::GameObject* taco = TacoDisparo.get()) {
        PaloDisparo = taco->getComponent<PoolCue>();
    } else {
        const std::vector<PoolCue*> cues = engine().findObjectsOfType<PoolCue>(true);
        PaloDisparo = cues.empty() ? nullptr : cues.front();
    }
    if (const PoolCue* cue = PaloDisparo.get()) {
        // The sliders work in positions, the square roots of powers: limits of 0.04 and 1 give a
        // range from 0.2 to 1, which powerAt squares back.
        for (platform::Slider* s : {barraPotencia.get(), barraSlider.get()})
            if (s) s->setRange(positionFor(cue->minPowerScalar), positionFor(cue->m_powerScalar));
    } else {
        engine().log().warning("ButtonFireScript: no cue to pass the power to");
    }
    sliderValueOld = -1;
    pause = false;
    // Left false so that the next update at normal speed shows the controls.
    activo = false;
}

void ButtonFireScript::showControls(bool shown) {
    // The fire button's components, not its object: this script lives there and must keep
    // running to show them again when play resumes.
    if (platform::Button* button = miButton.get()) {
        button->setEnabled(shown);
        if (platform::Image* image = button->image()) image->setEnabled(shown);
    }
    if (platform::Slider* bar = barraPotencia.get()) bar->gameObject().setActive(shown);
    if (platform::Slider* slider = barraSlider.get()) slider->setInteractable(shown);
    if (platform::Button* max = btMaxSlider.get()) max->setInteractable(shown);
    if (platform::GameObject* aim = aimButton.get()) aim->setActive(shown);
}

void ButtonFireScript::update() {
    const float timeScale = engine().time().timeScale;
    if (timeScale == 0) {
        // Hides the controls once per pause, not each frame; clearing activo is what makes them
        // come back on resuming.
        if (!pause) {
            pause = true;
            activo = false;
            showControls(false);
        }
        return;
    }
    // At any other speed the controls stay as they are and no power is passed on.
    if (timeScale != 1) return;
    if (!activo) {
        pause = false;
        activo = true;
        showControls(true);
    }
    if (const platform::Slider* slider = barraSlider.get();
        slider && slider->value() != sliderValueOld) {
        float value = slider->value();
        if (platform::Slider* bar = barraPotencia.get()) {
            bar->setValue(value);
            // Read back so that the cue gets the power the bar really holds, should the bar have
            // altered the value.
            value = bar->value();
        }
        sliderValueOld = value;
        if (PoolCue* cue = PaloDisparo.get()) cue->PonerFuerzaCue(powerAt(value));
    }
}

// The inverse of powerAt: a power of 0.25 sits at position 0.5. A negative power counts as 0,
// since its root would not be a number.
float ButtonFireScript::positionFor(float power) {
    return std::sqrt(std::max(power, 0.0f));
}

void ButtonFireScript::ButtonFIre() {
    // This script sleeps along with the button's object, so update mirrors no power until the
    // button is shown again.
    if (platform::Button* button = miButton.get()) button->gameObject().setActive(false);
    if (platform::GameObject* aim = aimButton.get()) aim->setActive(false);
    if (!allOk) return;
    HumanPlayer* player = playerOnTurn();
    if (!player) return;
    player->InterfazVisible = false;
    player->hubActivado = false;
    if (PoolCue* cue = player->getCue()) cue->requestFireRPC();
}

HumanPlayer* ButtonFireScript::playerOnTurn() const {
    // Any seat but 0 gives player2, which is null unless a second human was found, so callers must
    // check the result.
    return TurnoPlayer == 0 ? player1.get() : player2.get();
}

bool ButtonFireScript::ready() const {
    const platform::Button* button = miButton.get();
    // activo is part of the test because it is false from the start of a pause until the first
    // update at normal speed.
    return allOk && activo && button && button->isInteractable() && playerOnTurn();
}

void ButtonFireScript::showFireButton(const HumanPlayer& player) {
    if (platform::Button* button = miButton.get()) {
        // The image is changed before the button is shown, so it appears with the right player's
        // picture.
        if (platform::Image* image = button->image()) image->sprite = player.fireTexture;
        button->gameObject().setActive(true);
    }
    if (platform::GameObject* aim = aimButton.get()) aim->setActive(true);
}

// Seat 0 gets its power sent again here because update passes on only a slider that has moved, and
// an untouched one would leave the cue with the power set during the other turn.
void ButtonFireScript::ChangeTurno(int turno) {
    TurnoPlayer = turno;
    if (turno == 0) {
        // Seat 0 is a computer in the demonstration table: its controls stay hidden.
        if (const HumanPlayer* player = player1.get()) {
            showFireButton(*player);
            // The computer may have set its own power meanwhile.
            if (PoolCue* cue = PaloDisparo.get(); cue && barraPotencia)
                cue->PonerFuerzaCue(powerAt(barraPotencia->value()));
        }
    } else if (turno == 1 && hayPlayer2) {
        if (const HumanPlayer* player = player2.get()) showFireButton(*player);
    }
}
