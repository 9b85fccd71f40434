#include <gtest/gtest.h>

#include <string>

#include "common/RunState.h"
#include "cue/CameraFOY.h"
#include "cue/cameraScript.h"
#include "platform/platform.h"
#include "scenes/TableBuilder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float k16by9 = 16.0f / 9.0f;

// The banner flag and the interstitial counter outlive scenes: they belong to the run, and each
// test's engine is a fresh run.
class TableCameraTest : public ::testing::Test {
protected:
    platform::Engine engine;

    void setScreen(int width, int height) {
        engine.screen().width = width;
        engine.screen().height = height;
    }
    platform::Camera& perspectiveCamera(const char* name) {
        auto& camera = engine.createObject(name).addComponent<platform::Camera>();
        camera.fieldOfView = 60;
        return camera;
    }
    // The newest log line that starts with `prefix`, or "" when none does.
    std::string lastLine(const std::string& prefix) {
        const auto& lines = engine.log().lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->starts_with(prefix)) return *it;
        return {};
    }
};

struct FovCase {
    const char* label;
    int width, height;
    float expect;
};

class FieldOfViewByShape : public TableCameraTest, public ::testing::WithParamInterface<FovCase> {};

// The scene sets 60 degrees; 3:2 screens get 30, 16:9 get 50 and 4:3 get 70. Other shapes
// narrower than 16:9 see as wide as 16:9 does (the vertical view widened), wider ones keep 60.
TEST_P(FieldOfViewByShape, PicksTheFieldOfViewOfTheScreensRatio) {
    const FovCase& c = GetParam();
    setScreen(c.width, c.height);
    platform::Camera& camera = perspectiveCamera("Cue Camera");
    auto& fov = camera.gameObject().addComponent<CameraFOY>();
    fov.cameraFOY3by2 = 30;
    fov.cameraFOY16by9 = 50;
    fov.camera4by3 = 70;
    engine.frame(kFrame);
    EXPECT_NEAR(camera.fieldOfView, c.expect, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FieldOfViewByShape,
    ::testing::Values(
        FovCase{"FullHd", 1920, 1080, 50}, FovCase{"Hd", 1280, 720, 50},
        FovCase{"Wide1366x768", 1366, 768, 50}, FovCase{"Lower16by9", 1768, 1000, 50},
        FovCase{"Upper16by9", 1787, 1000, 50}, FovCase{"Past16by9", 1788, 1000, 60},
        FovCase{"Phone2400x1080", 2400, 1080, 60}, FovCase{"Exact4by3Keeps", 1024, 768, 60},
        FovCase{"Exact4by3RetinaKeeps", 2048, 1536, 60}, FovCase{"Near4by3", 1366, 1024, 70},
        FovCase{"Lower4by3", 1330, 1000, 70}, FovCase{"Below4by3", 1320, 1000, 64.2596f},
        FovCase{"ThreeByTwo", 1440, 960, 30}, FovCase{"Lower3by2", 1490, 1000, 30},
        FovCase{"Upper3by2", 1510, 1000, 30}, FovCase{"Past3by2", 1515, 1000, 57.374f},
        FovCase{"Tablet16by10", 1280, 800, 54.7791f},
        FovCase{"PortraitWindow", 720, 1280, 111.6834f}, FovCase{"NoHeight", 1280, 0, 60}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A desktop window resized while the match runs: each new shape is fitted in the next frame, and
// a shape that none of the values is for goes back to the scene's own field of view.
TEST_F(TableCameraTest, FieldOfViewFollowsTheWindowsChangesOfShape) {
    setScreen(1920, 1080);
    platform::Camera& camera = perspectiveCamera("Cue Camera");
    auto& fov = camera.gameObject().addComponent<CameraFOY>();
    fov.cameraFOY3by2 = 30;
    fov.cameraFOY16by9 = 50;
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 50);
    setScreen(1440, 960);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 30);
    setScreen(2400, 1080);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
    // Minimized: nothing to fit, the last choice stays.
    setScreen(0, 0);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
}

struct AspectCase {
    const char* label;
    bool hayDosCams;
    // The second camera keeps the aspect the scene forced on it.
    bool secondForced;
};

class WindowShape : public TableCameraTest, public ::testing::WithParamInterface<AspectCase> {};

// Cameras that the scene left stretched to 16:9: the table start frees the table's cameras to
// the window's own shape, which they then follow through a resize.
TEST_P(WindowShape, TableCamerasDrawInTheWindowsOwnShape) {
    const AspectCase& c = GetParam();
    setScreen(1024, 768);
    platform::Camera& main = perspectiveCamera("Main Camera");
    platform::Camera& second = perspectiveCamera("Cue Camera");
    main.setAspect(k16by9);
    second.setAspect(k16by9);
    auto& setup = main.gameObject().addComponent<cameraScript>();
    setup.mainC = &main;
    setup.cueC = &second;
    setup.hayDosCams = c.hayDosCams;
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(main.aspect(), 1024.0f / 768.0f);
    EXPECT_FLOAT_EQ(second.aspect(), c.secondForced ? k16by9 : 1024.0f / 768.0f);
    setScreen(720, 1280);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(main.aspect(), 720.0f / 1280.0f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, WindowShape,
                         ::testing::Values(AspectCase{"TwoCameras", true, false},
                                           AspectCase{"MainOnly", false, true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(TableCameraTest, MissingSecondCameraIsReportedAndTheStartGoesOn) {
    setScreen(1024, 768);
    platform::Camera& main = perspectiveCamera("Main Camera");
    main.setAspect(k16by9);
    auto& setup = main.gameObject().addComponent<cameraScript>();
    setup.mainC = &main;
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(main.aspect(), 1024.0f / 768.0f);
    EXPECT_TRUE(engine.log().contains("no second camera set"));
    EXPECT_TRUE(RunState::of(engine).isLoad);
}

struct TableStart {
    int counterAfter;
    const char* logged;
};

// Three table scenes in one run without an ads manager (what the camera asks of one is tested
// with the ads): the banner flag is set at the first start, and the counter counts every start.
TEST_F(TableCameraTest, TableStartsAreCountedWithoutAnAdsManager) {
    setScreen(1024, 768);
    engine.sceneTable().add(
        3, "Table", [](platform::Scene& s) { TableBuilder::build(s, TableDef::eightBall()); });
    const TableStart starts[] = {{1, "anuncios = 0"}, {2, "anuncios = 1"}, {3, "anuncios = 2"}};
    ASSERT_TRUE(engine.openScene(3));
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE("table start " + std::to_string(i + 1));
        if (i > 0) {
            ASSERT_TRUE(engine.loadScene(3));
            engine.frame(kFrame);
        }
        engine.frame(kFrame);
        EXPECT_TRUE(RunState::of(engine).isLoad);
        EXPECT_EQ(RunState::of(engine).anuncio, starts[i].counterAfter);
        EXPECT_EQ(lastLine("anuncios = "), starts[i].logged);
        ASSERT_NE(engine.mainCamera(), nullptr);
        EXPECT_FLOAT_EQ(engine.mainCamera()->aspect(), 1024.0f / 768.0f);
    }
}

}  // namespace
