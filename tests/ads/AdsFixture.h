#pragma once
// A headless run of the game for the ads: the build's scenes, one scene before the matches that
// holds the run's ads manager (as the start scene does), the result screen's buttons, scripted
// clicks. Each run is an engine of its own, so the run-wide flags the ads read (the banner flag,
// the interstitial counter, the language) start as at launch.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ads/HouseAds.h"
#include "ads/ManagerAds.h"
#include "common/MatchContext.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/GameScenes.h"
#include "support/EngineRun.h"
#include "ui/MenuGameScript.h"

class AdsRun : public ::testing::Test {
protected:
    static constexpr float kFrame = test_support::kFrameSeconds;
    // No scene of the game has it.
    static constexpr int kBeforeMatches = 100;
    using Op = platform::AdsService::Op;
    using AdState = ManagerAds::AdState;
    using BannerShow = ManagerAds::BannerShow;

    AdsRun() { newEngine(); }

    // A new run on the store at `settingsPath` (in memory when empty).
    void newEngine(const std::string& settingsPath = {}) {
        engine_.reset();
        script = {};
        platform::EngineConfig config;
        config.settingsPath = settingsPath;
        engine_ = std::make_unique<platform::Engine>(std::move(config));
        platform::Engine& e = *engine_;
        e.screen().width = 1280;
        e.screen().height = 720;
        GameScenes::registerAll(e);
        e.sceneTable().add(kBeforeMatches, "BeforeMatches",
                           [](platform::Scene& s) { AdsManagerObject::build(s); });
        e.settings().setInt(SettingsKeys::nomHumans, 2);
        e.settings().setInt(SettingsKeys::nomAI, 0);
        e.setInputSource([this](long f, platform::Input& in) { script.feed(f, in); });
    }
    platform::Engine& engine() { return *engine_; }

    // Opens the scene that makes the run's manager and waits, as the splash does, until it has
    // initialised.
    ManagerAds& startRun(platform::AdsService::Behaviour behaviour = {}) {
        engine().ads().setBehaviour(behaviour);
        EXPECT_TRUE(engine().openScene(kBeforeMatches));
        for (int i = 0; i < 600 && !(ads() && ads()->GetIsManagerLoad()); ++i) frame();
        if (!ads()) throw std::runtime_error("no ads manager");
        return *ads();
    }
    ManagerAds* ads() { return ManagerAds::instance(engine()); }
    HouseAds& view() { return *ads()->getComponent<HouseAds>(); }

    void frame() { engine().frame(kFrame); }
    void run(float seconds) { test_support::runFor(engine(), seconds); }
    // Loads a match scene and runs its first frame, in which its camera asks for the ads.
    void startMatch(int scene = SceneIndex::EightBallRace) {
        ASSERT_TRUE(engine().loadScene(scene));
        frame();
        frame();
    }
    // The match won by player 1, and the result screen's button: RETRY in a normal game, NEXT
    // at a won championship stage; both reload the match. True when an interstitial came up.
    bool retryOrNext() {
        MatchContext::of(engine().activeScene()).winner = 0;
        hubOf(engine().activeScene()).gameover("Player 1: Wins!");
        frame();
        auto* screen = engine().findObjectOfType<MenuGameScript>();
        if (!screen) throw std::runtime_error("no result screen");
        const int shows = count(Op::ShowInterstitial);
        const int scene = engine().activeScene().index();
        screen->onButtonNextRetry();
        frame();
        EXPECT_EQ(engine().activeScene().index(), scene) << "the match was not reloaded";
        frame();
        return count(Op::ShowInterstitial) > shows && engine().ads().shownInterstitial();
    }
    int count(Op op) { return engine().ads().count(op); }
    // The newest call of kind `op`.
    const platform::AdsService::Call& last(Op op) {
        const auto& calls = engine().ads().calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->op == op) return *it;
        throw std::runtime_error("no such call");
    }
    bool logged(const std::string& line) {
        for (const std::string& l : engine().log().lines())
            if (l == line) return true;
        return false;
    }

    // An object of the loaded scenes by name, inactive ones too.
    platform::GameObject& object(const std::string& name) {
        for (platform::Scene* s : {&engine().activeScene(), &engine().persistentScene()})
            for (const auto& o : s->objects())
                if (o->name() == name && !o->destroyPending()) return *o;
        throw std::runtime_error("no object " + name);
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    // A mouse click at the centre of an element, played out over three frames.
    void click(const std::string& name) {
        const platform::Vec2 at =
            object(name).getComponent<platform::RectTransform>()->screenRect().center();
        const long f = engine().time().frameCount() + 1;
        script.press(f, at);
        script.release(f + 1, at);
        for (int i = 0; i < 3; ++i) frame();
    }

    platform::ScriptedInput script;

private:
    std::unique_ptr<platform::Engine> engine_;
};
