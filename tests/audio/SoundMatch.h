#pragma once
// A match of the build for two people on one device, headless, with what its sound tests need:
// a scripted input, the sources and what they played, and the pause panel's sound switch
// pressed as a player presses it.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/InputScript.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"

class SoundMatch {
public:
    static constexpr float kFrame = 1.0f / 60;

    platform::Engine engine;
    std::unique_ptr<InputScript> script;

    SoundMatch() {
        GameScenes::registerAll(engine);
        engine.settings().setInt(SettingsKeys::nomHumans, 2);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        engine.settings().setFloat(SettingsKeys::AudioVolume, 1);
    }
    SoundMatch(const SoundMatch&) = delete;
    SoundMatch& operator=(const SoundMatch&) = delete;

    // Opens `scene` with the players' `input` (InputScript's format); its objects start with
    // the first frame.
    void load(int scene, const std::string& input = {}) {
        if (!input.empty()) {
            auto parsed = InputScript::parse(input);
            ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InputScript>>(parsed));
            script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
            engine.setInputSource(
                [this](long f, platform::Input& in) { script->feed(engine, f, in); });
        }
        ASSERT_TRUE(engine.openScene(scene));
        paced_ = std::chrono::steady_clock::now();
    }
    // load() and the first frame.
    void open(int scene, const std::string& input = {}) {
        load(scene, input);
        if (::testing::Test::HasFatalFailure()) return;
        engine.frame(kFrame);
        paced_ = std::chrono::steady_clock::now();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.frame(kFrame);
    }
    // Frames at 60 a second of the wall clock, as a window shows them.
    void runInRealTime(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.frame(kFrame);
            paced_ += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(paced_);
        }
    }

    std::vector<platform::AudioSource*> sources() {
        return engine.findObjectsOfType<platform::AudioSource>(true);
    }
    // The volumes at which `clip` was started, in order.
    std::vector<float> volumesOf(const char* clip) {
        std::vector<float> out;
        for (const auto& p : engine.audio().played())
            if (p.clip->name() == clip) out.push_back(p.volume);
        return out;
    }
    void click(const char* button) {
        platform::GameObject* o = nullptr;
        for (const auto& candidate : engine.activeScene().objects())
            if (candidate->name() == button) o = candidate.get();
        ASSERT_NE(o, nullptr) << button;
        o->getComponent<platform::Button>()->onClick.invoke();
    }
    // Sound switched by the pause panel's button: pause, the switch, and play on.
    void switchSound() {
        click("PauseButton");
        click("SoundButton");
        click("PauseButton");
    }

private:
    std::chrono::steady_clock::time_point paced_;
};
