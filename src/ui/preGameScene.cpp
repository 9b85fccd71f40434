/*
 * Sets the static language and control flags in awake, so they are in place before start asks for
 * the next scene.
 */
#include "ui/preGameScene.h"

#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/staticValues.h"

void preGameScene::awake() {
    platform::Settings& settings = engine().settings();
    // ControlGame alone marks a first run: once it is stored, the defaults for language and volume
    // are not written again.
    if (!settings.hasKey(SettingsKeys::ControlGame)) {
        staticValues::isUk = engine().application().systemLanguage != "Spanish";
        staticValues::isNuevoControl = true;
        settings.setInt(SettingsKeys::isUK, staticValues::isUk ? 1 : 0);
        settings.setInt(SettingsKeys::ControlGame, 1);
        settings.setFloat(SettingsKeys::AudioVolume, 1.0f);
    } else {
        staticValues::isUk = SettingsKeys::isUK.read(engine()) != 0;
        staticValues::isNuevoControl = SettingsKeys::ControlGame.read(engine()) != 0;
    }
}

void preGameScene::start() {
    engine().loadScene(SceneIndex::Splash);
}
