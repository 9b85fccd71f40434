/*
 * Checks what UI graphics would draw after a scripted run of frames: faded alpha, button tints and
 * sprites, the collected draw list and decoded label text. Tests build a scene, change graphics or
 * script presses, advance frames, then read the rendered values, which are kept apart from the
 * values the game sets. Order matters, since fades and scripted input progress only as frames run,
 * while some changes are expected to show without another frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UiScene.h"

namespace {

using namespace testing_ui;

struct FadeCase {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    // Rendered alpha after 30 and after 60 frames of 1/60 s, fading 1 → 0 over one second.
    float afterHalf, afterWhole;
};

// gtest finds this overload by argument type and prints the case name in failure messages instead
// of the raw bytes of the struct.
inline void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossFadeAlpha : public ::testing::TestWithParam<FadeCase> {};

TEST_P(CrossFadeAlpha, ReachesTheTargetOverItsDurationInTheChosenClock) {
    const FadeCase& c = GetParam();
    UiScene ui;
    auto& splash = ui.add<Image>("Splash", stretched());
    splash.color = {1, 0.5f, 0.5f, 0.8f};
    ui.run(1);
    // Set before the fade starts, so that the whole fade runs at the scale of the case.
    ui.engine.time().timeScale = c.timeScale;
    splash.crossFadeAlpha(0, 1, c.ignoreTimeScale);
    ui.run(30);
    EXPECT_NEAR(splash.renderedAlpha(), c.afterHalf, 1e-3f);
    ui.run(30);
    EXPECT_NEAR(splash.renderedAlpha(), c.afterWhole, 1e-3f);
    // The fade works on the drawn alpha; the colour the game set is left alone.
    EXPECT_EQ(splash.color, (Color{1, 0.5f, 0.5f, 0.8f}));
    // Rendered alpha multiplies the alpha of the colour: the paused scaled fade stays at 1 and
    // draws 0.8, a finished one draws 0.
    EXPECT_NEAR(splash.renderedColor().a, 0.8f * c.afterWhole, 1e-3f);
}

// At four times the scale, 30 frames make 2 s of scaled time, past the one-second fade, so both
// checks expect the alpha to hold at 0. The Ui prefix also names this suite Ui/CrossFadeAlpha,
// which keeps it apart from the plain CrossFadeAlpha tests below; gtest rejects one suite that
// mixes fixture classes.
INSTANTIATE_TEST_SUITE_P(Ui, CrossFadeAlpha,
                         ::testing::Values(FadeCase{"ScaledTime", false, 1, 0.5f, 0},
                                           FadeCase{"ScaledTimeWhilePaused", false, 0, 1, 1},
                                           FadeCase{"RealTimeWhilePaused", true, 0, 0.5f, 0},
                                           FadeCase{"ScaledTimeAtFourTimes", false, 4, 0, 0}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(CrossFadeAlpha, StartsFromTheRenderedAlphaSetBeforeIt) {
    UiScene ui;
    auto& splash = ui.add<Image>("Splash", stretched());
    ui.run(1);
    splash.setRenderedAlpha(0.1f);
    splash.crossFadeAlpha(1, 2, false);
    ui.run(60);
    // Halfway through the two seconds: 0.1 + 0.9 / 2 = 0.55. A fade that started from 1 would show
    // 1 here.
    EXPECT_NEAR(splash.renderedAlpha(), 0.55f, 1e-3f);
    // One frame more than the 120 the fade needs, so that rounding in the summed frame times
    // cannot leave it just short of 1.
    ui.run(61);
    EXPECT_FLOAT_EQ(splash.renderedAlpha(), 1);
}

TEST(CrossFadeAlpha, IsImmediateWhenHiddenAndEndsAtTheTargetWhenHiddenMidWay) {
    UiScene ui;
    auto& icon = ui.add<Image>("Icon", stretched());
    icon.gameObject().setActive(false);
    ui.run(1);
    // No frame runs before the check, because a fade on an inactive object has to apply its target
    // directly.
    icon.crossFadeAlpha(0.25f, 1, false);
    EXPECT_FLOAT_EQ(icon.renderedAlpha(), 0.25f);

    icon.gameObject().setActive(true);
    icon.crossFadeAlpha(1, 1, false);
    ui.run(10);
    // Only 10 of 60 frames have passed, so the alpha is near 0.25 + 0.75 / 6 = 0.375. Hiding the
    // object has to finish the fade, not freeze it there.
    icon.gameObject().setActive(false);
    EXPECT_FLOAT_EQ(icon.renderedAlpha(), 1);
}

TEST(ButtonLook, TintsItsImageWhenPressedAndWhenNotInteractableEvenWhilePaused) {
    UiScene ui;
    auto& button = ui.add<Button>("Fire", at({100, 100}, {200, 100}));
    // The image sits on the button's own object and is tinted without a setImage call; the sprite
    // test below uses a child image and has to set it.
    auto& image = button.gameObject().addComponent<Image>();
    ui.script.press(2, {150, 150});
    ui.script.release(12, {150, 150});
    // Ten frames include the press in frame 2 but stop before the release in frame 12, so the
    // button is still held down at the check.
    ui.run(10);
    EXPECT_EQ(image.renderedColor(), button.colors.pressed);
    ui.runScript();
    ui.run(8);
    EXPECT_EQ(image.renderedColor(), button.colors.normal);

    // With scaled time stopped, the disabled tint can only be reached within these 8 frames if it
    // does not depend on the time scale.
    ui.engine.time().timeScale = 0;
    button.setInteractable(false);
    ui.run(8);
    EXPECT_EQ(image.renderedColor(), button.colors.disabled);
}

TEST(ButtonLook, SwapsSpritesByState) {
    UiScene ui;
    auto& button = ui.add<Button>("Fire", at({100, 100}, {200, 100}));
    auto& image = ui.add<Image>("Face", stretched(), &button.gameObject());
    image.sprite = "fire_p1";
    button.setImage(&image);
    button.transition = Selectable::Transition::SpriteSwap;
    // Pressed sprite first, then the disabled one. The normal state has no entry, because the
    // image's own sprite is shown then.
    button.spriteState = {"fire_pressed", "fire_off"};
    ui.script.press(2, {150, 150});
    ui.script.release(3, {150, 150});
    ui.run(2);
    EXPECT_EQ(image.renderedSprite(), "fire_pressed");
    ui.run(1);
    EXPECT_EQ(image.renderedSprite(), "fire_p1");
    button.setInteractable(false);
    // Checked without running a frame: the swap has to happen inside setInteractable.
    EXPECT_EQ(image.renderedSprite(), "fire_off");
    // A new sprite from the game (the next player's) shows once the button is usable again.
    image.sprite = "fire_p2";
    button.setInteractable(true);
    EXPECT_EQ(image.renderedSprite(), "fire_p2");
}

TEST(UiRenderData, ListsVisibleGraphicsBackToFrontInScreenPixels) {
    UiScene ui(1920, 1080, 1.0f);
    GameObject& back = ui.engine.createObject("Backdrop canvas");
    // The lower sorting order puts this canvas behind the one holding the button, so its panel
    // comes first in the list.
    back.addComponent<Canvas>().sortingOrder = -1;
    GameObject& backdrop = ui.engine.activeScene().createObject("Backdrop", &back);
    place(backdrop, stretched());
    backdrop.addComponent<Panel>().color = {0, 0, 0, 0.5f};

    auto& button = ui.add<Button>("Fire", at({100, 100}, {200, 100}));
    auto& face = button.gameObject().addComponent<Image>();
    face.sprite = "fire";
    auto& caption = ui.add<Label>("Caption", stretched(), &button.gameObject());
    caption.text = "¡Falta! Año";
    caption.fontSize = 20;
    caption.alignment = TextAlignment::MiddleCenter;
    caption.color = {1, 1, 1, 1};
    // Three ways to be invisible, each of which must keep a graphic off the list: inactive object,
    // disabled component and zero rendered alpha.
    ui.add<Image>("Hidden", stretched()).gameObject().setActive(false);
    ui.add<Label>("Disabled", stretched()).setEnabled(false);
    ui.add<Image>("Faded", stretched()).setRenderedAlpha(0);
    ui.run(1);

    const auto items = UiRenderData::collect(ui.engine).items();
    // Stops the test on a wrong count, since the lines below index three items.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].source, backdrop.getComponent<Panel>());
    EXPECT_EQ(items[0].rect, (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(items[0].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_TRUE(items[0].sprite.empty());

    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Image);
    EXPECT_EQ(items[1].sprite, "fire");
    // Layout units become pixels at a factor of 1.5 here: 100 gives 150, the 200 by 100 size gives
    // 300 by 150, and font size 20 gives 30.
    EXPECT_EQ(items[1].rect, (Rect{150, 150, 300, 150}));

    EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Label);
    EXPECT_EQ(items[2].text, "¡Falta! Año");
    // The caption is stretched over its parent, so it shares the button's rectangle.
    EXPECT_EQ(items[2].rect, items[1].rect);
    EXPECT_FLOAT_EQ(items[2].fontSize, 30);
    EXPECT_EQ(items[2].alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(items[2].color, (Color{1, 1, 1, 1}));
}

// The text holds UTF-8 bytes and the expected side whole code points, so the two lengths differ
// once a character needs several bytes.
struct Utf8Case {
    const char* name;
    std::string text;
    std::u32string codepoints;
};

inline void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class LabelText : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(LabelText, DecodesUtf8AndMarksBadBytesWithoutLosingTheRest) {
    UiScene ui;
    auto& label = ui.add<Label>("Text", stretched());
    label.text = GetParam().text;
    EXPECT_EQ(label.codepoints(), GetParam().codepoints);
}

// In these cases each byte that cannot be decoded gives its own U+FFFD: two for the overlong pair,
// three for the encoded surrogate. Decoding then resumes, so the z after a bad byte survives. A
// letter placed right after a hex escape must not be a hex digit, or the compiler would read it as
// part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Ui, LabelText,
    ::testing::Values(Utf8Case{"Ascii", "Turno 2", U"Turno 2"},
                      Utf8Case{"Spanish", "¡Año! ¿Qué?", U"\u00A1A\u00F1o! \u00BFQu\u00E9?"},
                      Utf8Case{"FourBytes", "8\xF0\x9F\x8E\xB1", U"8\U0001F3B1"},
                      Utf8Case{"CutShort", "A\xC3", U"A\uFFFD"},
                      Utf8Case{"StrayContinuation", "\x80z", U"\uFFFDz"},
                      Utf8Case{"Overlong", "\xC0\xAFz", U"\uFFFD\uFFFDz"},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
