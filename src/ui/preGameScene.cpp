#include "ui/preGameScene.h"

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "ui/RulesChoice.h"

void preGameScene::awake() {
    platform::Settings& settings = engine().settings();
    RunState& run = RunState::of(engine());
    const bool english = engine().application().systemLanguage != "Spanish";
    if (!settings.hasKey(SettingsKeys::ControlGame)) {
        // The first start stores the system's language, unless this run was given one: that
        // one holds for the run only, and a later start without it finds the system's again.
        if (!settings.hasKey(SettingsKeys::isUK)) settings.setInt(SettingsKeys::isUK, english);
        settings.setInt(SettingsKeys::ControlGame, 1);
        settings.setFloat(SettingsKeys::AudioVolume, 1.0f);
    }
    run.isUk =
        settings.hasKey(SettingsKeys::isUK) ? SettingsKeys::isUK.read(engine()) != 0 : english;
    run.isNuevoControl = SettingsKeys::ControlGame.read(engine()) != 0;
    RulesChoice::reload(engine());
}

void preGameScene::start() {
    engine().loadScene(SceneIndex::Splash);
}
