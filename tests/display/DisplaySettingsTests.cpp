#include <gtest/gtest.h>

#include <string>

#include "common/SceneIndex.h"
#include "display/ControlResolution.h"
#include "display/MyQualitySettings.h"
#include "display/RotateDevice.h"
#include "display/SetFramerate.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"

namespace {

// The step of a 60 Hz frame, about 0.0167 s. The tests here count frames and compare no elapsed
// time.
constexpr float kFrame = 1.0f / 60.0f;

// A fresh engine per test (its run-wide flags start from the launch values), with the pieces
// the screen fit reads.
class DisplayTest : public ::testing::Test {
protected:
    // Declared after `saved`, so the flags are captured before the engine exists. gtest builds a
    // new fixture for each test, so no scene, screen or setting carries over.
    platform::Engine engine;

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
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold
    // letters, digits or underscores.
    const char* label;
    int width, height;
    // The values expected after one frame: the scaler's matchWidthOrHeight and the camera's
    // orthographicSize.
    float match, size;
};

// DisplayTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class FitByAspect : public DisplayTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitByAspect, SetsMatchFactorAndCameraSizeFromTheTable) {
    const FitCase& c = GetParam();
    setScreen(c.width, c.height);
    platform::Camera& camera = mainCamera();
    platform::CanvasScaler& scaler = *canvas();
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
    // The expected sizes are rounded to four decimals, hence the tolerance: 8.88889 / 1.575 is
    // 5.64374 and the row says 5.6437.
    EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f);
}

// The ratio × 100 truncated picks the row: 1776×1000 is still 177, 1780×1000 is 178. A shape
// wider than 16:9 is laid out by height (match 1) at size 5; a narrower one by width (match 0)
// at its row's size, raised where needed to keep the 16:9 picture's width in view (8.89 / ratio:
// 5.005 at 1776×1000, 5.64 at 1.575, 15.8 in a 720×1280 window).
INSTANTIATE_TEST_SUITE_P(
    Screens, FitByAspect,
    ::testing::Values(
        FitCase{"Hd16by9", 1280, 720, 1, 5}, FitCase{"FullHd16by9", 1920, 1080, 1, 5},
        FitCase{"Truncated177", 1776, 1000, 1, 5.005f}, FitCase{"Ratio178", 1780, 1000, 1, 5},
        FitCase{"Ratio185", 1855, 1000, 1, 5}, FitCase{"Phone18p5by9", 2220, 1080, 1, 5},
        FitCase{"Ratio204", 2045, 1000, 1, 5}, FitCase{"Ratio206", 2065, 1000, 1, 5},
        FitCase{"Ratio207", 2075, 1000, 1, 5}, FitCase{"Phone19p5by9", 2340, 1080, 1, 5},
        FitCase{"Phone20by9", 2400, 1080, 1, 5}, FitCase{"UltraWide2560", 2560, 1080, 1, 5},
        FitCase{"UltraWide3440", 3440, 1440, 1, 5}, FitCase{"Strip3000x400", 3000, 400, 1, 5},
        FitCase{"Ipad4by3", 1024, 768, 0, 6.77f}, FitCase{"Ratio132", 1325, 1000, 0, 6.77f},
        FitCase{"Ratio134", 1345, 1000, 0, 6.77f}, FitCase{"Ratio135", 1355, 1000, 0, 6.5601f},
        FitCase{"Ratio157", 1575, 1000, 0, 5.6437f}, FitCase{"Ratio165", 1655, 1000, 0, 5.3709f},
        FitCase{"Ratio166", 1665, 1000, 0, 5.34f}, FitCase{"Ratio169", 1695, 1000, 0, 5.2442f},
        FitCase{"Ratio171", 1715, 1000, 0, 5.21f}, FitCase{"Ratio172", 1725, 1000, 0, 5.153f},
        FitCase{"Tablet16by10", 1280, 800, 0, 5.5556f},
        FitCase{"ThreeByTwo", 1440, 960, 0, 5.9259f},
        FitCase{"PortraitWindow", 720, 1280, 0, 15.8025f},
        // Minimized: nothing to fit, the scene's values stay.
        FitCase{"NoHeight", 1280, 0, 0.5f, 9}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A desktop window resized while the match runs: each new shape is fitted in the next frame.
TEST_F(DisplayTest, FitFollowsTheWindowsChangesOfShape) {
    setScreen(1024, 768);
    platform::Camera& camera = mainCamera();
    platform::CanvasScaler& scaler = *canvas();
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6.77f);
    // 2400 / 1080 is 2.22, wider than 16:9, so the fit has to swap from width to height and bring
    // the size down from 6.77 to 5.
    setScreen(2400, 1080);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5);
    // 720 / 1280 is 0.5625, and 8.8889 / 0.5625 gives 15.8025. The size has to come from the new
    // shape alone, not from the 5 that the last fit left.
    setScreen(720, 1280);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0);
    EXPECT_NEAR(camera.orthographicSize, 15.8025f, 1e-4f);
}

TEST_F(DisplayTest, WithoutAScalerOnlyTheCameraIsFitted) {
    setScreen(1024, 768);
    platform::Camera& camera = mainCamera();
    // The null result is dropped. 1024 / 768 truncates to 133, whose row gives 6.77; the width
    // rule would ask for just 8.8889 / 1.3333 = 6.67, so the row's size stands.
    canvas(false);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6.77f);
}

TEST_F(DisplayTest, WithoutAMainCameraOnlyTheScalerIsFittedAndTheGapIsLogged) {
    setScreen(2220, 1080);
    // mainCamera() is not called here, so the fit has a scaler and no camera. 2220 / 1080 is 2.05,
    // which is laid out by height.
    platform::CanvasScaler& scaler = *canvas();
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1);
    EXPECT_TRUE(engine.log().contains("ControlResolution on Canvas: no main camera to fit"));
}

// The table's camera draws in the window's own shape, so the fit and the picture agree.
TEST_F(DisplayTest, MatchSceneFitsItsCameraInTheScreensOwnShape) {
    setScreen(1024, 768);
    // The scenes must be registered before openScene can find one by its index.
    GameScenes::registerAll(engine);
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    engine.frame(kFrame);
    platform::Camera* camera = engine.mainCamera();
    auto* fit = engine.findObjectOfType<ControlResolution>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(fit, nullptr);
    // ASSERT rather than EXPECT, since `cv` is dereferenced below and the test must stop here if
    // it is empty.
    ASSERT_TRUE(fit->cv);
    EXPECT_FLOAT_EQ(camera->aspect(), 1024.0f / 768.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.77f);
    EXPECT_FLOAT_EQ(fit->cv->matchWidthOrHeight, 0);
}

// ---------------------------------------------------------------- fog and bloom by quality

class FastBloom : public platform::Component {};
// A different post-effect whose name merely starts alike.
class FastBloomLite : public platform::Component {};

// One level with the state before the frame and the state expected after it. The rows for levels 0
// to 2 start from the opposite of what they expect, so both switches have to be made. The two
// level 3 rows start from what they expect, one with both on and one with both off, so a switch in
// either direction would show.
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
    // The bloom joins the object after the settings component, so the link to it cannot be made
    // when that component is added and has to be found later.
    auto& bloom = o.addComponent<FastBloom>();
    bloom.setEnabled(c.bloomBefore);
    engine.renderSettings().fog = c.fogBefore;
    engine.application().qualityLevel = c.level;
    engine.frame(kFrame);
    EXPECT_EQ(quality.m_fastBloomComponent.get(), &bloom);
    EXPECT_EQ(engine.renderSettings().fog, c.fogAfter);
    EXPECT_EQ(bloom.enabled(), c.bloomAfter);
    // Holds for level 3 too, where neither effect is touched: the level is recorded as applied
    // even when it switches nothing.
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
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(DisplayTest, QualityChangeIsAppliedOnTheNextFrameAndOnlyOnce) {
    platform::GameObject& o = engine.createObject("Main Camera");
    auto& quality = o.addComponent<MyQualitySettings>();
    // Level 2 turns the fog on with or without highqualityFog, so the flag's default does not
    // matter here.
    engine.application().qualityLevel = 2;
    engine.frame(kFrame);
    EXPECT_TRUE(engine.renderSettings().fog);

    // Switched off by something else while the level stays: the level is not applied again.
    engine.renderSettings().fog = false;
    // Applying level 2 again in any of these frames would bring the fog back.
    for (int i = 0; i < 5; ++i) engine.frame(kFrame);
    EXPECT_FALSE(engine.renderSettings().fog);

    engine.application().qualityLevel = 1;
    // Setting the level has no effect by itself; the fog changes when the next frame notices the
    // new level.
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
    // Level 0 would switch a bloom off, so FastBloomLite staying enabled shows that it was not
    // taken for one.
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
    // Both scenes get builders that make nothing, so a RotateDevice found after either load cannot
    // have come from them.
    engine.sceneTable().add(SceneIndex::Splash, "Splash", [](platform::Scene&) {});
    engine.sceneTable().add(SceneIndex::Menu, "Menu", [](platform::Scene&) {});
    // These four values are the contrary of what is checked after the frame, so each check proves
    // a write by the start scene.
    engine.screen().orientation = platform::ScreenOrientation::Portrait;
    engine.screen().autorotateToPortrait = true;
    engine.application().targetFrameRate = -1;
    engine.application().vSyncCount = 1;

    ASSERT_TRUE(engine.openScene(SceneIndex::Start));
    // One frame is enough for the start scene to do its work and for the load of the splash to be
    // complete.
    engine.frame(kFrame);
    ASSERT_EQ(engine.activeScene().index(), SceneIndex::Splash);
    EXPECT_EQ(engine.screen().orientation, platform::ScreenOrientation::AutoRotation);
    EXPECT_FALSE(engine.screen().autorotateToPortrait);
    EXPECT_EQ(engine.application().targetFrameRate, 60);
    EXPECT_EQ(engine.application().vSyncCount, 0);
    // The component went with the start scene, while the rates it leaves belong to the application
    // and stay.
    EXPECT_EQ(engine.findObjectOfType<SetFramerate>(), nullptr);

    // Kept as a Ref, so that after the next load it can be asked again whether the object still
    // lives.
    const platform::Ref<RotateDevice> lock(engine.findObjectOfType<RotateDevice>());
    ASSERT_TRUE(lock);
    // Objects in the persistent scene are not dropped when the active scene is replaced.
    EXPECT_EQ(&lock->scene(), &engine.persistentScene());
    ASSERT_TRUE(engine.loadScene(SceneIndex::Menu));
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Menu);
    EXPECT_TRUE(lock);
    // Exactly one: the loads neither drop the lock nor add a second.
    EXPECT_EQ(engine.findObjectsOfType<RotateDevice>().size(), 1u);
    EXPECT_EQ(engine.application().targetFrameRate, 60);
}

}  // namespace
