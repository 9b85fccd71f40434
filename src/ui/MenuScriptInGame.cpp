#include "ui/MenuScriptInGame.h"

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "ui/SoundSwitch.h"

void MenuScriptInGame::start() {
    showSound(SoundSwitch::isOn(engine()));
}

void MenuScriptInGame::showSound(bool on) {
    if (platform::Image* image = soundImage.get())
        image->sprite = on ? soundOnSprite : soundOffSprite;
}

void MenuScriptInGame::ButtonPause() {
    float& scale = engine().time().timeScale;
    if (scale == 0.0f) {
        scale = 1.0f;
        RunState::of(engine()).isPause = false;
        gameObject().setActive(false);
    } else if (scale == 1.0f) {
        scale = 0.0f;
        RunState::of(engine()).isPause = true;
        gameObject().setActive(true);
    }
}

void MenuScriptInGame::ButtonRestart() {
    engine().time().timeScale = 1.0f;
    RunState::of(engine()).isPause = false;
    engine().loadScene(engine().activeScene().index());
}

void MenuScriptInGame::ButtonAudio() {
    showSound(SoundSwitch::toggle(engine()));
}

void MenuScriptInGame::ButtonBackMenu() {
    engine().time().timeScale = 1.0f;
    RunState::of(engine()).isPause = false;
    engine().loadScene(SceneIndex::Menu);
}
