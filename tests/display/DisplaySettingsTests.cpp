#include <gtest/gtest.h>

#include <string>

#include "common/SceneIndex.h"
#include "core/staticValues.h"
#include "cue/cameraScript.h"
#include "display/ControlResolution.h"
#include "display/MyQualitySettings.h"
#include "display/RotateDevice.h"
#include "display/SetFramerate.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Run-wide flags that the start scene and the table camera set: each test leaves them as found.
class DisplayTest : public ::testing::Test {
protected:
    struct Flags {
        bool isLoad, isUk, isNuevoControl;
        int anuncio;
    } saved{staticValues::isLoad, staticValues::isUk, staticValues::isNuevoControl,
            cameraScript::anuncio};
    platform::Engine engine;

    void TearDown() override {
        staticValues::isLoad = saved.isLoad;
        staticValues::isUk = saved.isUk;
        staticValues::isNuevoControl = saved.isNuevoControl;
        cameraScript::anuncio = saved.anuncio;
    }
    void setScreen(int width, int height) {
        engine.screen().width = width;
        engine.screen().height = height;
    }
    // A parallel main camera whose size no row of the table leaves as it is.
    platform::Camera& mainCamera() {
        platform::GameObject& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        auto& camera = o.addComponent<platform::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 9;
        return camera;
    }
    // The canvas to fit, with its scaler unless `withScaler` is false (then nullptr).
    platform::CanvasScaler* canvas(bool withScaler = true) {
        platform::GameObject& o = engine.createObject("Canvas");
        o.addComponent<platform::Canvas>();
        platform::CanvasScaler* scaler = nullptr;
        if (withScaler) {
            scaler = &o.addComponent<platform::CanvasScaler>();
            scaler->referenceResolution = {1280, 720};
            scaler->matchWidthOrHeight = 0.5f;
        }
        o.addComponent<ControlResolution>();
        return scaler;
    }
};

// ---------------------------------------------------------------- fit by aspect ratio

struct FitCase {
    const char* label;
    int width, height;
    float match, size;
};

class FitByAspect : public DisplayTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitByAspect, SetsMatchFactorAndCameraSizeFromTheTable) {
    const FitCase& c = GetParam();
    setScreen(c.width, c.height);
    platform::Camera& camera = mainCamera();
    platform::CanvasScaler& scaler = *canvas();
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.size);
}

// The ratio × 100 truncated: 1776×1000 is still 177, 1780×1000 is 178 and falls to the default.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitByAspect,
    ::testing::Values(
        FitCase{"Hd16by9", 1280, 720, 1, 5}, FitCase{"FullHd16by9", 1920, 1080, 1, 5},
        FitCase{"Truncated177", 1776, 1000, 1, 5}, FitCase{"Ratio178", 1780, 1000, 0, 5},
        FitCase{"Ratio185", 1855, 1000, 1, 5}, FitCase{"Phone18p5by9", 2220, 1080, 0.3f, 4.86f},
        FitCase{"Ratio204", 2045, 1000, 0.3f, 4.86f}, FitCase{"Ratio206", 2065, 1000, 0.3f, 4.86f},
        FitCase{"Ratio207", 2075, 1000, 0, 5}, FitCase{"Ipad4by3", 1024, 768, 0, 6.77f},
        FitCase{"Ratio132", 1325, 1000, 0, 6.77f}, FitCase{"Ratio134", 1345, 1000, 0, 6.77f},
        FitCase{"Ratio135", 1355, 1000, 0, 5}, FitCase{"Ratio157", 1575, 1000, 0, 5.34f},
        FitCase{"Ratio165", 1655, 1000, 0, 5.34f}, FitCase{"Ratio166", 1665, 1000, 0, 5.34f},
        FitCase{"Ratio169", 1695, 1000, 0, 5.21f}, FitCase{"Ratio171", 1715, 1000, 0, 5.21f},
        FitCase{"Ratio172", 1725, 1000, 0, 5}, FitCase{"Tablet16by10", 1280, 800, 0, 5},
        FitCase{"ThreeByTwo", 1440, 960, 0, 5}, FitCase{"UltraWide", 2400, 1080, 0, 5},
        FitCase{"NoHeight", 1280, 0, 0, 5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DisplayTest, FitIsMadeOnceAndNotFollowedLater) {
    setScreen(1024, 768);
    platform::Camera& camera = mainCamera();
    platform::CanvasScaler& scaler = *canvas();
    engine.frame(kFrame);
    setScreen(1280, 720);
    for (int i = 0; i < 5; ++i) engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6.77f);
}

TEST_F(DisplayTest, WithoutAScalerOnlyTheCameraIsFitted) {
    setScreen(2220, 1080);
    platform::Camera& camera = mainCamera();
    canvas(false);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 4.86f);
}

TEST_F(DisplayTest, WithoutAMainCameraOnlyTheScalerIsFittedAndTheGapIsLogged) {
    setScreen(2220, 1080);
    platform::CanvasScaler& scaler = *canvas();
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.3f);
    EXPECT_TRUE(engine.log().contains("ControlResolution on Canvas: no main camera to fit"));
}

// The table camera forces 16:9 on itself in the same first frame; the fit still follows the
// device's own shape.
TEST_F(DisplayTest, MatchSceneFitsTheDevicesShapeNotTheForcedPicture) {
    setScreen(2220, 1080);
    GameScenes::registerAll(engine);
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    engine.frame(kFrame);
    platform::Camera* camera = engine.mainCamera();
    auto* fit = engine.findObjectOfType<ControlResolution>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(fit->cv);
    EXPECT_FLOAT_EQ(camera->aspect(), 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.86f);
    EXPECT_FLOAT_EQ(fit->cv->matchWidthOrHeight, 0.3f);
}

// ---------------------------------------------------------------- fog and bloom by quality

class FastBloom : public platform::Component {};
// A different post-effect whose name merely starts alike.
class FastBloomLite : public platform::Component {};

struct QualityCase {
    const char* label;
    int level;
    bool highqualityFog;
    bool fogBefore, bloomBefore;
    bool fogAfter, bloomAfter;
};

class QualityLevel : public DisplayTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityLevel, SwitchesFogAndBloom) {
    const QualityCase& c = GetParam();
    platform::GameObject& o = engine.createObject("Main Camera");
    auto& quality = o.addComponent<MyQualitySettings>();
    quality.highqualityFog = c.highqualityFog;
    auto& bloom = o.addComponent<FastBloom>();
    bloom.setEnabled(c.bloomBefore);
    engine.renderSettings().fog = c.fogBefore;
    engine.application().qualityLevel = c.level;
    engine.frame(kFrame);
    EXPECT_EQ(quality.m_fastBloomComponent.get(), &bloom);
    EXPECT_EQ(engine.renderSettings().fog, c.fogAfter);
    EXPECT_EQ(bloom.enabled(), c.bloomAfter);
    EXPECT_EQ(quality.QUALITY_SETTINGS, c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, QualityLevel,
    ::testing::Values(QualityCase{"Level0", 0, true, true, true, false, false},
                      QualityCase{"Level1", 1, true, false, true, true, false},
                      QualityCase{"Level2", 2, true, false, false, true, true},
                      QualityCase{"Level2WithoutHighQuality", 2, false, false, true, true, false},
                      QualityCase{"Level3KeepsOn", 3, true, true, true, true, true},
                      QualityCase{"Level3KeepsOff", 3, true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DisplayTest, QualityChangeIsAppliedOnTheNextFrameAndOnlyOnce) {
    platform::GameObject& o = engine.createObject("Main Camera");
    auto& quality = o.addComponent<MyQualitySettings>();
    engine.application().qualityLevel = 2;
    engine.frame(kFrame);
    EXPECT_TRUE(engine.renderSettings().fog);

    // Switched off by something else while the level stays: the level is not applied again.
    engine.renderSettings().fog = false;
    for (int i = 0; i < 5; ++i) engine.frame(kFrame);
    EXPECT_FALSE(engine.renderSettings().fog);

    engine.application().qualityLevel = 1;
    EXPECT_FALSE(engine.renderSettings().fog);
    engine.frame(kFrame);
    EXPECT_TRUE(engine.renderSettings().fog);
    EXPECT_EQ(quality.QUALITY_SETTINGS, 1);

    engine.application().qualityLevel = 0;
    engine.frame(kFrame);
    EXPECT_FALSE(engine.renderSettings().fog);
}

TEST_F(DisplayTest, WithoutBloomOnlyTheFogFollowsTheLevel) {
    platform::GameObject& o = engine.createObject("Main Camera");
    auto& quality = o.addComponent<MyQualitySettings>();
    auto& other = o.addComponent<FastBloomLite>();
    engine.renderSettings().fog = true;
    engine.application().qualityLevel = 0;
    engine.frame(kFrame);
    EXPECT_FALSE(quality.m_fastBloomComponent);
    EXPECT_FALSE(engine.renderSettings().fog);
    EXPECT_TRUE(other.enabled());
}

// ---------------------------------------------------------------- start scene

// The launch: the start scene locks landscape and fixes the frame pacing, then opens the splash;
// the lock's object outlives that load and the ones after it.
TEST_F(DisplayTest, StartSceneLocksLandscapeAcrossLoadsAndFixesTheFrameRate) {
    GameScenes::registerAll(engine);
    engine.sceneTable().add(SceneIndex::Splash, "Splash", [](platform::Scene&) {});
    engine.sceneTable().add(SceneIndex::Menu, "Menu", [](platform::Scene&) {});
    engine.screen().orientation = platform::ScreenOrientation::Portrait;
    engine.screen().autorotateToPortrait = true;
    engine.application().targetFrameRate = -1;
    engine.application().vSyncCount = 1;

    ASSERT_TRUE(engine.openScene(SceneIndex::Start));
    engine.frame(kFrame);
    ASSERT_EQ(engine.activeScene().index(), SceneIndex::Splash);
    EXPECT_EQ(engine.screen().orientation, platform::ScreenOrientation::AutoRotation);
    EXPECT_FALSE(engine.screen().autorotateToPortrait);
    EXPECT_EQ(engine.application().targetFrameRate, 60);
    EXPECT_EQ(engine.application().vSyncCount, 0);
    EXPECT_EQ(engine.findObjectOfType<SetFramerate>(), nullptr);

    const platform::Ref<RotateDevice> lock(engine.findObjectOfType<RotateDevice>());
    ASSERT_TRUE(lock);
    EXPECT_EQ(&lock->scene(), &engine.persistentScene());
    ASSERT_TRUE(engine.loadScene(SceneIndex::Menu));
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Menu);
    EXPECT_TRUE(lock);
    EXPECT_EQ(engine.findObjectsOfType<RotateDevice>().size(), 1u);
    EXPECT_EQ(engine.application().targetFrameRate, 60);
}

}  // namespace
