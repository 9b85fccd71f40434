/*
 * Checks how a canvas turns the screen size into a scale factor, and where anchored elements land
 * on screen in pixels. Each test builds its own UiScene with a 1280×720 reference, places elements
 * in canvas units and compares pixel rects whose origin is the bottom-left corner. Canvas units
 * times the scale factor give pixels, so an expected rect can be worked out by hand from anchors,
 * pivot, offset and size. The parameterized tests take their numbers from tables, and the last two
 * move elements from code to check that pixels and units convert both ways.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/UiScene.h"

namespace {

using namespace testing_ui;

// Uses EXPECT checks, so one call reports every side that is off; `what` tells apart several calls
// within a test.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    constexpr float eps = 1e-3f;
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.width, want.width, eps) << what;
    EXPECT_NEAR(got.height, want.height, eps) << what;
}

// `match` 0 takes the width ratio alone and 1 the height ratio alone; `scale` is the expected
// number of pixels per canvas unit.
struct ScaleCase {
    int width, height;
    float match, scale;
};

// gtest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its type.
// These cases carry no name, so this text is what identifies a failing one.
inline void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " match " << c.match;
}

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase& c = GetParam();
    UiScene ui(c.width, c.height, c.match);
    // No frame has run yet, so the scale must already be right when first asked for. It is
    // (width/1280)^(1-match) × (height/720)^match.
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
    const Vec2 canvasUnits = ui.canvas->size();
    // The canvas size is in units, so it shrinks as the scale grows: 2560×1080 at scale 2 is
    // 1280×540 units.
    EXPECT_NEAR(canvasUnits.x * c.scale, float(c.width), 1e-2f);
    EXPECT_NEAR(canvasUnits.y * c.scale, float(c.height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, CanvasScale,
    ::testing::Values(ScaleCase{1280, 720, 0.0f, 1.0f}, ScaleCase{1920, 1080, 1.0f, 1.5f},
                      ScaleCase{2560, 1080, 0.0f, 2.0f}, ScaleCase{2560, 1080, 1.0f, 1.5f},
                      // sqrt(2 × 1.5): halfway in log space, not 1.75
                      ScaleCase{2560, 1080, 0.5f, 1.7320508f}, ScaleCase{1024, 768, 0.0f, 0.8f},
                      ScaleCase{1024, 768, 1.0f, 1.0666667f},
                      // the match factor is held to 0..1
                      ScaleCase{2560, 1080, 3.0f, 1.5f}));

// The parameterized tests are registered as "Ui/CanvasScale", so this plain suite does not clash
// with them, and a filter on "CanvasScale.*" selects only this one.
TEST(CanvasScale, BadReferenceResolutionFallsBackToOneWithOneLogLine) {
    UiScene ui;
    ui.scaler->referenceResolution = {0, 720};
    // Several frames with the bad value in place, so a message written on every frame would be
    // counted three times.
    ui.run(3);
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.0f);
    int lines = 0;
    for (const std::string& l : ui.engine.log().lines())
        lines += l.find("reference resolution") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int width, height;
    float match;
    // Expected left, bottom, width and height in pixels, already multiplied by the scale.
    Rect corner, bar, inBar, centred;
};

inline void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class AnchoredLayout : public ::testing::TestWithParam<LayoutCase> {};

// A button anchored to the bottom-right corner, a bar stretched along the top with margins, an
// icon anchored to the bar's left edge and a card offset from the centre: their pixel rects on
// screens of other shapes than the reference.
TEST_P(AnchoredLayout, ElementsKeepTheirAnchorsAndScaleWithTheCanvas) {
    const LayoutCase& c = GetParam();
    UiScene ui(c.width, c.height, c.match);
    // The braces hold anchor min, anchor max, pivot, position and size delta. With the pivot on
    // the right edge, the reference case gives 1280 - 20 - 200 = 1060 for x.
    auto& corner = ui.add<Button>("Fire", {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100}});
    // Anchors that span the width make the size delta a difference from the parent: 1280 - 40 =
    // 1240, which the centred pivot splits into 20 on each side.
    auto& bar = ui.add<Panel>("Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 50}});
    // Spans the bar's height less 10, so 40 units centred in 50, which starts at 670 + 5 = 675.
    // Its x counts from the bar's left edge: 20 + 10 = 30.
    auto& icon =
        ui.add<Image>("Icon", {{0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {60, -10}}, &bar.gameObject());
    // At 2560×1080 and scale 2 the centre is (1280, 540 + 200), so the 160-pixel-high card starts
    // at y 660.
    auto& card =
        ui.add<Panel>("Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 80}});
    ui.run(1);
    expectRect(corner.screenRect(), c.corner, "corner");
    expectRect(bar.screenRect(), c.bar, "bar");
    expectRect(icon.screenRect(), c.inBar, "icon in bar");
    expectRect(card.screenRect(), c.centred, "card");
    // Under a root canvas a UI object's world position is its pivot in screen pixels.
    EXPECT_NEAR(corner.transform().position().x, c.corner.x + c.corner.width, 1e-3f);
    // The pivot {1, 0} is the bottom-right corner, which is (1260, 20) in the reference case.
    EXPECT_NEAR(corner.transform().position().y, c.corner.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ui, AnchoredLayout,
                         ::testing::Values(LayoutCase{"Reference",
                                                      1280,
                                                      720,
                                                      0.0f,
                                                      {1060, 20, 200, 100},
                                                      {20, 670, 1240, 50},
                                                      {30, 675, 60, 40},
                                                      {490, 420, 300, 80}},
                                           LayoutCase{"FullHdMatchHeight",
                                                      1920,
                                                      1080,
                                                      1.0f,
                                                      {1590, 30, 300, 150},
                                                      {30, 1005, 1860, 75},
                                                      {45, 1012.5f, 90, 60},
                                                      {735, 630, 450, 120}},
                                           LayoutCase{"WideMatchWidth",
                                                      2560,
                                                      1080,
                                                      0.0f,
                                                      {2120, 40, 400, 200},
                                                      {40, 980, 2480, 100},
                                                      {60, 990, 120, 80},
                                                      {980, 660, 600, 160}},
                                           LayoutCase{"WideMatchHeight",
                                                      2560,
                                                      1080,
                                                      1.0f,
                                                      {2230, 30, 300, 150},
                                                      {30, 1005, 2500, 75},
                                                      {45, 1012.5f, 90, 60},
                                                      {1055, 630, 450, 120}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(AnchoredLayout, AMoveOfTheTransformInPixelsIsKeptAcrossAScreenChange) {
    UiScene ui(1280, 720, 1.0f);
    auto& card =
        ui.add<Panel>("Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    ui.run(1);
    // Game code slides the card by its world position, which is in screen pixels.
    card.transform().setPosition({100, 200, 0});
    expectRect(card.screenRect(), {50, 175, 100, 50}, "moved");
    // 100 - 640 and 200 - 360: the move is turned into an offset from the anchor, and that offset
    // is what lasts through the resize below.
    EXPECT_NEAR(card.rectTransform().anchoredPosition().x, -540, 1e-3f);
    EXPECT_NEAR(card.rectTransform().anchoredPosition().y, -160, 1e-3f);

    ui.engine.screen().width = 1920;
    ui.engine.screen().height = 1080;
    ui.run(1);
    // Still 540 × 160 canvas units left of and below the centre, now at 1.5 pixels a unit.
    expectRect(card.screenRect(), {75, 262.5f, 150, 75}, "after resize");
    // 960 - 540 × 1.5 = 150; a position kept in pixels would still be 100.
    EXPECT_NEAR(card.transform().position().x, 150, 1e-3f);

    // A local position is relative to the parent's pivot, in canvas units.
    card.transform().setLocalPosition({-640, 0, 0});
    // No frame runs after the move, so the rect is synced by hand before it is read. From the
    // canvas centre, -640 units × 1.5 is -960 pixels, which puts x at 0.
    card.rectTransform().sync();
    EXPECT_NEAR(card.rectTransform().screenPosition().x, 0, 1e-3f);
    EXPECT_NEAR(card.rectTransform().screenPosition().y, 540, 1e-3f);
}

TEST(AnchoredLayout, ScreenPositionAndSizeSettersWorkInTheirOwnUnits) {
    UiScene ui(1920, 1080, 1.0f);
    auto& bar = ui.add<Panel>("Bar", {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 20}});
    ui.run(1);
    bar.rectTransform().setScreenPosition({300, 150});
    // Size is in canvas units while the position above is in pixels, so 400×20 becomes 600×30 on
    // screen. The pivot {0, 0} keeps the bottom-left corner in place as the width changes.
    bar.rectTransform().setSize({400, 20});
    expectRect(bar.screenRect(), {300, 150, 600, 30}, "placed bar");
    // The anchors still span the parent, which is 1920 / 1.5 = 1280 units wide, so a width of 400
    // is stored as -880.
    EXPECT_EQ(bar.rectTransform().sizeDelta(), Vec2(400 - 1280, 20));
}

}  // namespace
