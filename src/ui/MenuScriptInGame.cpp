/*
 * Runs the pause panel on the engine's time scale: 0 is paused, 1 is running, and RunState's
 * isPause is changed along with it. Restarting and leaving go through askThen, which hands the
 * chosen action to the confirmation card as a callback.
 */
#include "ui/MenuScriptInGame.h"

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "ui/ConfirmCard.h"
#include "ui/SoundSwitch.h"

void MenuScriptInGame::start() {
    showSound(SoundSwitch::isOn(engine()));
    const bool isUk = RunState::of(engine()).isUk;
    if (platform::Label* l = title.get()) l->text = kTitle.shown(isUk);
    if (platform::Label* l = resumeText.get()) l->text = kResume.shown(isUk);
}

void MenuScriptInGame::showSound(bool on) {
    if (platform::Image* image = soundImage.get())
        image->sprite = on ? soundOnSprite : soundOffSprite;
}

void MenuScriptInGame::ButtonPause() {
    float& scale = engine().time().timeScale;
    // Exact comparison holds because this method itself writes exactly 0 and 1.
    if (scale == 0.0f) {
        scale = 1.0f;
        RunState::of(engine()).isPause = false;
        if (ConfirmCard* card = confirm.get(); card && card->asking()) card->cancel();
        gameObject().setActive(false);
    } else if (scale == 1.0f) {
        scale = 0.0f;
        RunState::of(engine()).isPause = true;
        gameObject().setActive(true);
    }
}

void MenuScriptInGame::askThen(const RuleText& question, const RuleText& answer,
                               void (MenuScriptInGame::*action)()) {
    ConfirmCard* card = confirm.get();
    platform::GameObject* from = content.get();
    if (!card || !from) {
        (this->*action)();
        return;
    }
    // The callback keeps a Ref and not a bare this, so an answer that comes after the menu is gone
    // does nothing.
    card->ask(*from, question, answer,
              [self = platform::Ref<MenuScriptInGame>(this), action] {
                  if (MenuScriptInGame* menu = self.get()) (menu->*action)();
              });
}

void MenuScriptInGame::ButtonRestart() {
    askThen(kRestartQuestion, kRestart, &MenuScriptInGame::restart);
}

void MenuScriptInGame::restart() {
    // The pause left the scale at 0 and the flag set; both are put back before the scene is loaded
    // again.
    engine().time().timeScale = 1.0f;
    RunState::of(engine()).isPause = false;
    engine().loadScene(engine().activeScene().index());
}

void MenuScriptInGame::ButtonAudio() {
    showSound(SoundSwitch::toggle(engine()));
}

void MenuScriptInGame::ButtonBackMenu() {
    askThen(kLeaveQuestion, kLeave, &MenuScriptInGame::backToMenu);
}

void MenuScriptInGame::backToMenu() {
    engine().time().timeScale = 1.0f;
    RunState::of(engine()).isPause = false;
    engine().loadScene(SceneIndex::Menu);
}
