// The launch: the start scene, the splash with its fading card and its loading bar, and the
// hand-over to the menu once the ads have started, the card is shown and a fifth of a second of
// real time has passed, whatever the game's clock does.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/SceneIndex.h"
#include "platform/platform.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/GameScenes.h"
#include "ui/SplashScript.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A splash of its own with the run's ads manager, whose ads start when the test says, before an
// empty menu scene.
class SplashTest : public ::testing::Test {
protected:
    platform::Engine engine;
    SplashScript* splash = nullptr;
    platform::Slider* bar = nullptr;

    void SetUp() override {
        engine.sceneTable().add(SceneIndex::Splash, "Splash", [this](platform::Scene& s) {
            platform::GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<platform::Canvas>();
            splash = &canvas.addComponent<SplashScript>();
            splash->img = &s.createObject("Card", &canvas).addComponent<platform::Image>();
            bar = &s.createObject("Bar", &canvas).addComponent<platform::Slider>();
            bar->setRange(0, 1);
            splash->barraCarga = bar;
            AdsManagerObject::build(s);
        });
        engine.sceneTable().add(SceneIndex::Menu, "Menu", [](platform::Scene&) {});
    }
    // Opens the splash with the ads ready `adsAt` real seconds after the manager starts them.
    void open(float adsAt) {
        platform::AdsService::Behaviour ads;
        ads.initSeconds = adsAt;
        engine.ads().setBehaviour(ads);
        ASSERT_TRUE(engine.openScene(SceneIndex::Splash));
    }

    // Runs until the menu is the active scene or `seconds` of real time have passed; the real
    // time at which the menu came, if it did.
    std::optional<double> runToMenu(float seconds) {
        while (engine.time().unscaledTime() < seconds) {
            engine.frame(kFrame);
            if (engine.activeScene().index() == SceneIndex::Menu)
                return engine.time().unscaledTime();
        }
        return std::nullopt;
    }
};

struct HandOver {
    const char* name;
    float timeScale;
    float adsAt;
    // Real seconds at which the menu may come at the earliest.
    double earliest;
};

class SplashHandOver : public SplashTest, public ::testing::WithParamInterface<HandOver> {};

TEST_P(SplashHandOver, ComesOnceTheAdsAreReadyTheCardShownAndTheDelayPassedInRealTime) {
    open(GetParam().adsAt);
    engine.time().timeScale = GetParam().timeScale;
    const std::optional<double> at = runToMenu(5);
    ASSERT_TRUE(at.has_value()) << "the splash never handed over";
    EXPECT_GE(*at, GetParam().earliest - 1e-6);
    // Then at once: within the frame it takes the load to activate.
    EXPECT_LE(*at, GetParam().earliest + 3 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashHandOver,
    ::testing::Values(
        // Ready before the menu has loaded: the card's fade and then the delay still pass.
        HandOver{"AdsAtOnce", 1, 0, SplashScript::kFadeIn + SplashScript::kHandOverDelay},
        HandOver{"AdsLate", 1, 1.5f, 1.5 + SplashScript::kHandOverDelay},
        // A fast game clock shortens the fade, never the real-time delay.
        HandOver{"FastClock", 4, 0, SplashScript::kFadeIn / 4 + SplashScript::kHandOverDelay},
        HandOver{"FastClockAdsLate", 4, 1.0f, 1.0 + SplashScript::kHandOverDelay}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(SplashTest, WithoutTheAdsItWaitsForEver) {
    open(1e9f);
    EXPECT_FALSE(runToMenu(10).has_value());
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Splash);
    EXPECT_FLOAT_EQ(bar->value(), 0.9f);
}

TEST_F(SplashTest, BarFillsWithTheLoadThenShowsNineTenthsUntilTheHandOver) {
    // Ready after the frames below.
    open(0.5f);
    std::vector<float> values;
    bar->onValueChanged.addListener([&](float v) { values.push_back(v); });
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    // The load is built at the end of the first frame and waits at 0.9 for its activation; a
    // bar of range 1 clamps progress × 100.
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.9f}));
    EXPECT_FLOAT_EQ(bar->value(), 0.9f);
    while (engine.activeScene().index() == SceneIndex::Splash) engine.frame(kFrame);
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.9f, 1.0f}));
}

TEST_F(SplashTest, CardFadesInFromATenthAndTheRunIsPacedAtSixtyFrames) {
    // Ads that never come keep the splash, and the card it owns, alive past the fade.
    open(1e9f);
    engine.application().vSyncCount = 1;
    engine.frame(kFrame);
    EXPECT_EQ(engine.application().targetFrameRate, 60);
    EXPECT_EQ(engine.application().vSyncCount, 0);
    EXPECT_NEAR(splash->img->renderedAlpha(), 0.1f, 0.05f);
    for (int i = 0; i < 20; ++i) engine.frame(kFrame);
    EXPECT_GT(splash->img->renderedAlpha(), 0.3f);
    EXPECT_LT(splash->img->renderedAlpha(), 1.0f);
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    EXPECT_FLOAT_EQ(splash->img->renderedAlpha(), 1.0f);
}

TEST(Launch, StartsAtTheStartSceneAndReachesTheMenuThroughTheSplash) {
    platform::Engine engine;
    GameScenes::registerAll(engine);
    ASSERT_TRUE(engine.openScene(SceneIndex::Start));
    std::vector<int> scenes{engine.activeScene().index()};
    while (engine.time().unscaledTime() < 3 && scenes.back() != SceneIndex::Menu) {
        engine.frame(kFrame);
        if (engine.activeScene().index() != scenes.back())
            scenes.push_back(engine.activeScene().index());
    }
    EXPECT_EQ(scenes, (std::vector<int>{SceneIndex::Start, SceneIndex::Splash, SceneIndex::Menu}));
    // The card's fade and the hand-over's delay, and a few frames of loading.
    EXPECT_NEAR(engine.time().unscaledTime(), 0.8, 0.1);
    EXPECT_TRUE(engine.ads().isInitialized());
    // Nothing went wrong on the way: the ads manager's traces are all the log holds.
    for (std::size_t i = 0; i < engine.log().lines().size(); ++i)
        EXPECT_EQ(engine.log().levels()[i], platform::LogLevel::Debug) << engine.log().lines()[i];
}

}  // namespace
