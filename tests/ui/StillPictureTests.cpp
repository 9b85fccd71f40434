// A menu standing still is not drawn again: the window keeps its picture until something on it
// changes, the screen changes, or the refresh is due. A match standing still is left the same
// way until something the camera sees moves, and a window nobody can see is never drawn.

#include "app/StillPicture.h"
#include "table/WhiteBall.h"
#include "ui/MenuFixture.h"

namespace {

class StillPictureTest : public MenuFixture {
protected:
    StillPicture still;
    // Runs a frame and asks as the window does.
    bool drawsNextFrame(bool visible = true) {
        bool draw = false;
        engine.setDrawHook([&] {
            draw = still.mustDraw(engine, platform::UiRenderData::collect(engine), visible);
        });
        run(1);
        engine.setDrawHook({});
        return draw;
    }
};

TEST_F(StillPictureTest, AMenuStandingStillIsDrawnOnlyWhenItChangesOrTheRefreshIsDue) {
    open();
    EXPECT_TRUE(drawsNextFrame());
    EXPECT_FALSE(drawsNextFrame());
    EXPECT_FALSE(drawsNextFrame());
    // A press darkens the button's face: drawn while it changes, then left again.
    const platform::Vec2 at =
        visible("OptionsButton")->getComponent<platform::RectTransform>()->screenRect().center();
    script.press(engine.time().frameCount() + 1, at);
    int drawn = 0;
    for (int i = 0; i < 20; ++i) drawn += drawsNextFrame();
    EXPECT_GT(drawn, 1);
    EXPECT_LT(drawn, 20);
    EXPECT_FALSE(drawsNextFrame());
    // Another panel.
    script.release(engine.time().frameCount() + 1, at);
    drawsNextFrame();
    EXPECT_TRUE(visible("menuOptiones"));
    run(30);
    drawsNextFrame();
    EXPECT_FALSE(drawsNextFrame());
    // A new screen size.
    engine.screen().width = 1600;
    EXPECT_TRUE(drawsNextFrame());
    EXPECT_FALSE(drawsNextFrame());
}

TEST_F(StillPictureTest, ThePictureOnTheScreenIsDrawnAgainAtTheRefresh) {
    open();
    drawsNextFrame();
    int drawn = 0;
    // Three refreshes' time, and a frame for each of their roundings.
    const int frames = int(StillPicture::kRefreshSeconds / kFrame) * 3 + 3;
    for (int i = 0; i < frames; ++i) drawn += drawsNextFrame();
    EXPECT_EQ(drawn, 3);
}

TEST_F(StillPictureTest, AStillMatchIsDrawnOnlyWhenWhatTheCameraSeesChanges) {
    engine.settings().setInt(SettingsKeys::nomHumans, 2);
    engine.settings().setInt(SettingsKeys::nomAI, 0);
    open(SceneIndex::EightBallClassic);
    // The camera's flight to the table and the rack settling.
    run(600);
    drawsNextFrame();
    int drawn = 0;
    for (int i = 0; i < 30; ++i) drawn += drawsNextFrame();
    EXPECT_EQ(drawn, 0) << "nothing moves";
    WhiteBall* white = engine.findObjectOfType<WhiteBall>();
    ASSERT_NE(white, nullptr);
    white->transform().setPosition(white->transform().position() + platform::Vec3(0.3f, 0, 0));
    EXPECT_TRUE(drawsNextFrame()) << "the cue ball moved";
    EXPECT_FALSE(drawsNextFrame());
    engine.find("Ball8")->setActive(false);
    EXPECT_TRUE(drawsNextFrame()) << "a ball went from view";
}

TEST_F(StillPictureTest, AWindowNobodyCanSeeIsNotDrawnAndIsDrawnAgainOnItsReturn) {
    open();
    drawsNextFrame();
    const int frames = int(StillPicture::kRefreshSeconds / kFrame) * 2;
    int drawn = 0;
    for (int i = 0; i < frames; ++i) drawn += drawsNextFrame(false);
    EXPECT_EQ(drawn, 0) << "not even at the refresh";
    EXPECT_TRUE(drawsNextFrame()) << "its picture was lost meanwhile";
}

}  // namespace
