#include "ui/preGameScene.h"

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "ui/RulesChoice.h"

void preGameScene::awake() {
    platform::Settings& settings = engine().settings();
    if (!settings.hasKey(SettingsKeys::ControlGame)) {
        RunState::of(engine()).isUk = engine().application().systemLanguage != "Spanish";
        RunState::of(engine()).isNuevoControl = true;
        settings.setInt(SettingsKeys::isUK, RunState::of(engine()).isUk ? 1 : 0);
        settings.setInt(SettingsKeys::ControlGame, 1);
        settings.setFloat(SettingsKeys::AudioVolume, 1.0f);
    } else {
        RunState::of(engine()).isUk = SettingsKeys::isUK.read(engine()) != 0;
        RunState::of(engine()).isNuevoControl = SettingsKeys::ControlGame.read(engine()) != 0;
    }
    RulesChoice::reload(engine());
}

void preGameScene::start() {
    engine().loadScene(SceneIndex::Splash);
}
