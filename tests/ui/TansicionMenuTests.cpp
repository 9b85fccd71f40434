/*
 * Opens a one-panel menu scene and checks where the sliding panel stands after given spans of game
 * time. Activation starts a slide from -640 to 640 in half a second, and each press of the button
 * reverses the direction. Every test shares the engine and the panel found in the opened scene, so
 * the scene must open before anything is read.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/EngineRun.h"
#include "ui/TansicionMenu.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Half of the 1280 pixel screen.
constexpr float kHalf = 640;

class TansicionMenuTest : public ::testing::Test {
protected:
    platform::Engine engine;
    TansicionMenu* menu = nullptr;

    void SetUp() override {
        engine.sceneTable().add(2, "Menu", [](platform::Scene& s) {
            platform::GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<platform::Canvas>();
            platform::GameObject& panel = s.createObject("SubMenu", &canvas);
            auto& rect = panel.addComponent<platform::RectTransform>();
            rect.setAnchoredPosition({0, 100});
            panel.addComponent<platform::Panel>();
            panel.addComponent<TansicionMenu>();
        });
        ASSERT_TRUE(engine.openScene(2));
        menu = engine.findObjectOfType<TansicionMenu>();
        ASSERT_NE(menu, nullptr);
    }
    void run(float seconds) { test_support::runFor(engine, seconds); }
    platform::Vec3 at() { return menu->transform().localPosition(); }
};

TEST_F(TansicionMenuTest, ShowingSlidesInAndEachPressSlidesOutOrBackIn) {
    EXPECT_EQ(menu->posFInal, kHalf);
    EXPECT_FLOAT_EQ(at().x, -kHalf);
    EXPECT_FLOAT_EQ(at().y, 100);
    EXPECT_FALSE(menu->abrirMenu);
    // Half of the half-second slide: 1280 pixels in 0.5 s is about 42.7 a frame, so the tolerance
    // around 0 is about 85.
    run(0.25f);
    // Two frames of slide either way.
    EXPECT_NEAR(at().x, 0, 2 * 2 * kHalf / 0.5f * kFrame);
    run(0.3f);
    EXPECT_FLOAT_EQ(at().x, kHalf);

    menu->Button_Sub_Menu();
    EXPECT_TRUE(menu->abrirMenu);
    run(0.6f);
    EXPECT_FLOAT_EQ(at().x, -kHalf);
    menu->Button_Sub_Menu();
    run(0.6f);
    EXPECT_FLOAT_EQ(at().x, kHalf);
    EXPECT_FLOAT_EQ(at().y, 100);
}

TEST_F(TansicionMenuTest, PanelShownWhileTimeIsStoppedWaitsAtItsStart) {
    run(0.6f);
    // Time stops while the panel is hidden, so showing it again puts it back at -640 with no game
    // time to move it.
    menu->gameObject().setActive(false);
    engine.time().timeScale = 0;
    menu->gameObject().setActive(true);
    run(1.0f);
    EXPECT_FLOAT_EQ(at().x, -kHalf);
    engine.time().timeScale = 1;
    run(0.6f);
    EXPECT_FLOAT_EQ(at().x, kHalf);
}

}  // namespace
