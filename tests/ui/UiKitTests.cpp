/*
 * Builds elements and labels through UiKit in a small UI scene and checks what their definitions
 * turn into. The placement cases put one element inside a fixed parent, run a frame and compare
 * its screen rectangle with the expected one. The label test reads the fields straight after
 * creation, first with empty definitions and then with every text field set.
 */
#include <gtest/gtest.h>

#include "platform/UiScene.h"

namespace {

using namespace testing_ui;

struct PlaceCase {
    const char* what;
    ElementDef def;
    // In screen pixels, inside a parent at (100, 50) of 400 × 200 on the 1280×720 screen.
    Rect want;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description in a
// failure instead of its raw bytes.
inline void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what;
}

class UiKitPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(UiKitPlace, PutsTheElementWhereItsDefinitionSays) {
    const PlaceCase& c = GetParam();
    UiScene ui;
    Scene& scene = ui.engine.activeScene();
    GameObject& parent = UiKit::element(scene, *ui.canvasObject, "Parent",
                                        ElementDef::at(Vec2(0), {100, 50, 400, 200}));
    GameObject& o = UiKit::element(scene, parent, "Placed", c.def);
    ui.run(1);
    EXPECT_EQ(&o.transform().parent()->gameObject(), &parent);
    const Rect got = o.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(got.x, c.want.x, 1e-3f);
    EXPECT_NEAR(got.y, c.want.y, 1e-3f);
    EXPECT_NEAR(got.width, c.want.width, 1e-3f);
    EXPECT_NEAR(got.height, c.want.height, 1e-3f);
}

// Rectangles count from the bottom left, and the insets come as left, right, bottom, top: 100 +
// 10, 50 + 30, 400 - 10 - 20 and 200 - 30 - 40 give {110, 80, 370, 130}. In the last case the
// pivot lies on the parent's corner, so x is 100 - 0.3 × 130 = 61 and y is 50 - 0.82 × 130 =
// -56.6, outside the parent.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiKitPlace,
    ::testing::Values(
        PlaceCase{"the default: 100 square in the middle", {}, {250, 100, 100, 100}},
        PlaceCase{"the whole parent less its insets",
                  ElementDef::fill(10, 20, 30, 40),
                  {110, 80, 370, 130}},
        PlaceCase{"a corner from the parent's top right",
                  ElementDef::at(Vec2(1), {-88, -88, 64, 64}),
                  {412, 162, 64, 64}},
        PlaceCase{"the upper half, less two at its top",
                  ElementDef::spanning(Vec2(0, 0.5f), Vec2(1), {0, 0, 0, -2}),
                  {100, 150, 400, 98}},
        PlaceCase{"a point of the parent", ElementDef::point(Vec2(0.25f, 0.75f)), {200, 200, 0, 0}},
        PlaceCase{"its own point on the parent's corner",
                  {.anchor = Vec2(0), .size = Vec2(130), .pivot = Vec2(0.3f, 0.82f)},
                  {61, -56.6f, 130, 130}}),
    [](const ::testing::TestParamInfo<PlaceCase>& paramInfo) {
        // Named by index, since the descriptions hold spaces and punctuation that test names do
        // not allow.
        return "Case" + std::to_string(paramInfo.index);
    });

TEST(UiKitText, GivesTheLabelItsDefinitionOrTheDefaults) {
    UiScene ui;
    Scene& scene = ui.engine.activeScene();
    const Label& plain = UiKit::text(scene, *ui.canvasObject, "Plain", {}, {});
    EXPECT_EQ(plain.gameObject().name(), "Plain");
    EXPECT_EQ(plain.text, "");
    EXPECT_EQ(plain.fontSize, 14);
    EXPECT_EQ(plain.alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(plain.color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(plain.bold);

    // Each value differs from its default above, so a field that was not passed on shows up.
    const Label& set = UiKit::text(scene, *ui.canvasObject, "Set", ElementDef::fill(),
                                   {.text = "¡Hola!",
                                    .fontSize = 30,
                                    .alignment = TextAlignment::UpperLeft,
                                    .color = {0.1f, 0.2f, 0.3f, 0.4f},
                                    .bold = true});
    EXPECT_EQ(set.text, "¡Hola!");
    EXPECT_EQ(set.fontSize, 30);
    EXPECT_EQ(set.alignment, TextAlignment::UpperLeft);
    EXPECT_EQ(set.color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(set.bold);
    // Labels stay out of the pointer's way, as every label does.
    EXPECT_FALSE(set.raycastTarget);
}

}  // namespace
