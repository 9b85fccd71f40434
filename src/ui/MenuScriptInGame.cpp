#include "ui/MenuScriptInGame.h"

#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/BaseGameManager.h"
#include "core/staticValues.h"

void MenuScriptInGame::ButtonPause() {
    float& scale = engine().time().timeScale;
    if (scale == 0.0f) {
        scale = 1.0f;
        staticValues::isPause = false;
        gameObject().setActive(false);
    } else if (scale == 1.0f) {
        scale = 0.0f;
        staticValues::isPause = true;
        gameObject().setActive(true);
    }
}

void MenuScriptInGame::ButtonRestart() {
    engine().time().timeScale = 1.0f;
    staticValues::isPause = false;
    engine().loadScene(engine().activeScene().index());
}

void MenuScriptInGame::ButtonAudio() {
    platform::Settings& settings = engine().settings();
    const float volume = SettingsKeys::AudioVolume.read(engine(), 0.0f);
    settings.setFloat(SettingsKeys::AudioVolume, volume != 0.0f ? 0.0f : 1.0f);
    BaseGameManager::toggleAudio();
}

void MenuScriptInGame::ButtonBackMenu() {
    engine().time().timeScale = 1.0f;
    staticValues::isPause = false;
    engine().loadScene(SceneIndex::Menu);
}
