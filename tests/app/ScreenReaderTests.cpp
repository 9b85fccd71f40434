// Reading a screen without coordinates: the visible texts in reading order, and the button a
// player would tap for a caption or a name, on a small screen of labels and buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenReader.h"
#include "platform/platform.h"

namespace {

using platform::Rect;
using platform::Vec2;

// A 1280×720 screen whose canvas units are pixels, origin bottom-left.
class ScreenReaderTest : public ::testing::Test {
protected:
    platform::Engine engine;
    // Null until the scene is built: the builder lambda in SetUp fills it in, and element() then
    // uses it as the default parent.
    platform::GameObject* canvas = nullptr;

    void SetUp() override {
        engine.sceneTable().add(1, "Screen", [this](platform::Scene& s) {
            s.createObject("EventSystem").addComponent<platform::EventSystem>();
            canvas = &s.createObject("Canvas");
            canvas->addComponent<platform::Canvas>();
        });
        ASSERT_TRUE(engine.openScene(1));
    }

    platform::GameObject& element(const char* name, Rect r,
                                  platform::GameObject* parent = nullptr) {
        platform::GameObject& o = engine.activeScene().createObject(name, parent ? parent : canvas);
        auto& rect = o.addComponent<platform::RectTransform>();
        rect.setAnchors(Vec2(0), Vec2(0));
        rect.setPivot(Vec2(0));
        rect.setSizeDelta(r.size());
        rect.setAnchoredPosition(r.min());
        return o;
    }
    platform::Label& label(const char* text, Rect r, platform::GameObject* parent = nullptr) {
        auto& l = element("Label", r, parent).addComponent<platform::Label>();
        // Assigned as a string: GCC 12 at -O3 warns falsely of a C string's copy (-Wrestrict).
        l.text = std::string(text);
        return l;
    }
    platform::Button& button(const char* name, const char* caption, Rect r) {
        platform::GameObject& o = element(name, r);
        o.addComponent<platform::Image>();
        label(caption, Rect{0, 0, r.width, r.height}, &o);
        return o.addComponent<platform::Button>();
    }
    void frame() { engine.frame(1.0f / 60); }
};

TEST_F(ScreenReaderTest, TextsReadTopToBottomAndAlongARowLeftToRight) {
    // Made first but lowest on the screen, so a reader that kept creation order would fail.
    label("D", {100, 40, 200, 50});
    // B spans y 600 to 660 and A 610 to 660: their centres, 630 and 635, differ, yet A comes first
    // because its x is 100 against 700.
    label("B", {700, 600, 200, 60});
    // A row's texts differ a little in height and still read as one row.
    label("A", {100, 610, 200, 50});
    // The line break and the outer blanks must come back as single spaces or nothing, giving "MENU
    // PRINCIPAL".
    label("  MENU\nPRINCIPAL ", {500, 300, 200, 80});
    label("C", {900, 420, 200, 50});
    // Not seen: hidden, transparent, empty, off the screen.
    label("hidden", {100, 300, 100, 50}).gameObject().setActive(false);
    label("clear", {100, 200, 100, 50}).color.a = 0;
    label("   ", {300, 200, 100, 50});
    label("away", {1400, 300, 100, 50});
    // Only the label component is off here while its object stays active, unlike the inactive
    // object above.
    label("disabled", {100, 100, 100, 50}).setEnabled(false);
    frame();
    EXPECT_EQ(ScreenReader::texts(engine),
              (std::vector<std::string>{"A", "B", "C", "MENU PRINCIPAL", "D"}));
}

TEST_F(ScreenReaderTest, AButtonIsFoundByItsCaptionOrItsNameWhereATapReachesIt) {
    platform::Button& retry = button("RetryButton", "RETRY", {100, 100, 300, 100});
    // The doubled space is deliberate: queries with one space or with extra ones must both match,
    // so blanks are evened out on both sides.
    platform::Button& menu = button("MainMenuButton", "MAIN  MENU", {500, 100, 300, 100});
    frame();
    EXPECT_EQ(ScreenReader::button(engine, "RETRY"), &retry);
    EXPECT_EQ(ScreenReader::button(engine, "RetryButton"), &retry);
    EXPECT_EQ(ScreenReader::button(engine, "MAIN MENU"), &menu);
    EXPECT_EQ(ScreenReader::button(engine, " MAIN   MENU "), &menu);
    // Matching is case-sensitive, and a text that fits no button gives null.
    EXPECT_EQ(ScreenReader::button(engine, "retry"), nullptr);
    EXPECT_EQ(ScreenReader::button(engine, "NEXT"), nullptr);
}

TEST_F(ScreenReaderTest, AButtonOutOfReachIsNotFound) {
    platform::Button& hidden = button("Hidden", "HIDDEN", {100, 100, 200, 100});
    hidden.gameObject().setActive(false);
    button("Locked", "LOCKED", {400, 100, 200, 100}).setInteractable(false);
    // Starts at x 1300, past the right edge at 1280.
    button("Away", "AWAY", {1300, 100, 200, 100});
    // Covers x 700 to 900 and y 100 to 200, wholly inside the panel's 650 to 950 and 50 to 250.
    button("Covered", "COVERED", {700, 100, 200, 100});
    // Made later, so drawn over it and taking the tap.
    element("Panel", {650, 50, 300, 200}).addComponent<platform::Panel>();
    frame();
    for (const char* text : {"HIDDEN", "Hidden", "LOCKED", "AWAY", "COVERED", "Covered"})
        EXPECT_EQ(ScreenReader::button(engine, text), nullptr) << text;
}

TEST_F(ScreenReaderTest, OfTwoButtonsCaptionedAlikeTheOneATapReachesIsFound) {
    // Lies under the panel and is made first, so a search that stopped at the first matching
    // caption would miss the reachable button.
    button("Under", "PLAY", {100, 100, 200, 100});
    element("Panel", {50, 50, 300, 200}).addComponent<platform::Panel>();
    platform::Button& open = button("Over", "PLAY", {600, 100, 200, 100});
    frame();
    EXPECT_EQ(ScreenReader::button(engine, "PLAY"), &open);
}

}  // namespace
