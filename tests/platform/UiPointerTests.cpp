/*
 * Plays scripted mouse and finger input through the headless engine and checks what buttons and
 * sliders report, and whether game code can tell that a press landed on the UI. A test fills a
 * script with presses, moves and releases keyed by frame number, and runScript then plays frames
 * up to the last scripted one. Listeners and the Probe component record what they see, and the
 * checks compare those records. The event system updates before the Probe, so the Probe sees the
 * effect of a press in the same frame. A test that replaces the input source must feed the script
 * itself, or the pointer events never arrive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/UiScene.h"

namespace {

using namespace testing_ui;
using Pointer = ScriptedInput::Pointer;

// What a game component sees in its own update: whether a press of this frame was over the UI,
// and a slider's value.
class Probe : public Component {
public:
    // One entry per frame in which button 0 went down, so comparing the whole vector also catches
    // a missed or doubled press.
    std::vector<bool> pressOverUi;
    // One entry per frame while a slider is set; frames count from 1, so entry n - 1 belongs to
    // frame n.
    std::vector<float> sliderValues;
    // Not owned; null turns the recording of values off.
    Slider* slider = nullptr;

protected:
    void update() override {
        Input& in = engine().input();
        // The finger cases expect an entry too, so a finger's press must also show up as mouse
        // button 0.
        if (in.getMouseButtonDown(0)) pressOverUi.push_back(in.isPointerOverUI());
        if (slider) sliderValues.push_back(slider->value());
    }
};

// A button at pixels (100..300, 100..200) with a caption that fills it, and an empty screen
// elsewhere (the canvas is at scale 1).
struct ButtonScene : UiScene {
    ButtonScene() {
        button = &add<Button>("Button", at({100, 100}, {200, 100}));
        image = &button->gameObject().addComponent<Image>();
        // As a child it lies over the button's image and covers the same rect, so its
        // raycastTarget flag decides which of the two takes the hit.
        caption = &add<Label>("Caption", stretched(), &button->gameObject());
        caption->text = "Tirar";
        // The listener holds `this`, as does the input source set by the base, so a scene must not
        // be copied or moved once built. Storing the frame number checks when a click fires as
        // well as how often.
        button->onClick.addListener([this] { clicks.push_back(engine.time().frameCount()); });
    }
    // These point at components that live in the scene's engine and are valid only as long as it
    // is.
    Button* button;
    Image* image;
    Label* caption;
    std::vector<long> clicks;
};

constexpr Vec2 kOnButton{200, 150};
// Outside the button, and also outside the 400×400 covers that some cases add.
constexpr Vec2 kElsewhere{600, 600};

struct ClickCase {
    const char* name;
    // Runs on a finished scene before its first frame; it may change the elements, fill the script
    // or replace the input source.
    std::function<void(ButtonScene&)> arrange;
    // Frames on which a click is expected, in order; empty means that none may fire.
    std::vector<long> clickFrames;
};

// Without this gtest would print the raw bytes of the struct, function object included.
inline void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, FiresOnceWhenPressAndReleaseAreBothOverIt) {
    ButtonScene ui;
    GetParam().arrange(ui);
    ui.runScript();
    // Idle frames after the release, so that a late or repeated click would be recorded as well.
    ui.run(2);
    EXPECT_EQ(ui.clicks, GetParam().clickFrames);
}

// Frame 1 stays idle. The halfway point matters for the hit: from kOnButton to {250, 110} it is
// (225, 130), still on the button, but to kElsewhere it is (400, 375), already off it.
void pressAndRelease(ButtonScene& ui, Vec2 press, Vec2 release, Pointer p = Pointer::Mouse) {
    ui.script.press(2, press, p);
    ui.script.moveTo(3, (press + release) * 0.5f, p);
    ui.script.release(4, release, p);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, ButtonClick,
    ::testing::Values(
        ClickCase{"MouseOverIt",
                  [](ButtonScene& ui) {
                      // The release is at another point than the press but still inside 100..300
                      // by 100..200, so a click does not need the pointer to stay still.
                      pressAndRelease(ui, kOnButton, {250, 110});
                  },
                  {4}},
        ClickCase{
            "FingerOverIt",
            [](ButtonScene& ui) { pressAndRelease(ui, kOnButton, kOnButton, Pointer::Finger); },
            {4}},
        ClickCase{"TapWithinOneFrame",
                  [](ButtonScene& ui) {
                      // Both events arrive in frame 2, so the click must fire there even though no
                      // frame ends with the pointer held down.
                      ui.script.press(2, kOnButton);
                      ui.script.release(2, kOnButton);
                  },
                  {2}},
        ClickCase{"ReleasedElsewhere",
                  [](ButtonScene& ui) { pressAndRelease(ui, kOnButton, kElsewhere); },
                  {}},
        ClickCase{"PressedElsewhereReleasedOverIt",
                  [](ButtonScene& ui) { pressAndRelease(ui, kElsewhere, kOnButton); },
                  {}},
        ClickCase{"LeftAndCameBackBeforeTheRelease",
                  [](ButtonScene& ui) {
                      // Leaving the button does not cancel the press; only where the press and the
                      // release happen counts.
                      ui.script.press(2, kOnButton);
                      ui.script.moveTo(3, kElsewhere);
                      ui.script.moveTo(4, kOnButton);
                      ui.script.release(5, kOnButton);
                  },
                  {5}},
        ClickCase{"NotInteractable",
                  [](ButtonScene& ui) {
                      ui.button->setInteractable(false);
                      pressAndRelease(ui, kOnButton, kOnButton);
                  },
                  {}},
        ClickCase{"MadeNotInteractableWhileHeld",
                  [](ButtonScene& ui) {
                      pressAndRelease(ui, kOnButton, kOnButton);
                      // Takes the place of the source that UiScene installed, hence the call to
                      // feed. The switch comes in frame 3, between the press on 2 and the release
                      // on 4, so an accepted press still gives no click.
                      ui.engine.setInputSource([&ui](long f, Input& in) {
                          if (f == 3) ui.button->setInteractable(false);
                          ui.script.feed(f, in);
                      });
                  },
                  {}},
        ClickCase{"HiddenObject",
                  [](ButtonScene& ui) {
                      ui.button->gameObject().setActive(false);
                      pressAndRelease(ui, kOnButton, kOnButton);
                  },
                  {}},
        ClickCase{"DisabledComponent",
                  [](ButtonScene& ui) {
                      // Here the object stays active with its image and caption, and only the
                      // Button component is off.
                      ui.button->setEnabled(false);
                      pressAndRelease(ui, kOnButton, kOnButton);
                  },
                  {}},
        // The caption is on top and takes the hit; the press goes up to its button.
        ClickCase{"ThroughACaptionThatIsARaycastTarget",
                  [](ButtonScene& ui) {
                      ui.caption->raycastTarget = true;
                      pressAndRelease(ui, kOnButton, kOnButton);
                  },
                  {4}},
        ClickCase{"CoveredByALaterSibling",
                  [](ButtonScene& ui) {
                      // Created after the button under the same canvas, so it lies on top, and its
                      // square from 0 to 400 contains the press point (200, 150).
                      ui.add<Panel>("Cover", at({0, 0}, {400, 400}));
                      pressAndRelease(ui, kOnButton, kOnButton);
                  },
                  {}},
        ClickCase{"CoverHidden",
                  [](ButtonScene& ui) {
                      // The same cover as in the case above, but an inactive object takes no hits.
                      ui.add<Panel>("Cover", at({0, 0}, {400, 400})).gameObject().setActive(false);
                      pressAndRelease(ui, kOnButton, kOnButton);
                  },
                  {4}},
        // An earlier sibling is drawn below the button and does not take its presses.
        ClickCase{"OverAnEarlierSibling",
                  [](ButtonScene& ui) {
                      ui.add<Panel>("Under", at({0, 0}, {400, 400}));
                      // Re-parenting makes the button the canvas's last child.
                      ui.button->transform().setParent(nullptr, false);
                      ui.button->transform().setParent(&ui.canvasObject->transform(), false);
                      pressAndRelease(ui, kOnButton, kOnButton);
                  },
                  {4}},
        ClickCase{"CoveredByAHigherCanvas",
                  [](ButtonScene& ui) {
                      GameObject& top = ui.engine.createObject("Popup canvas");
                      // The higher sorting order puts everything on this canvas above the button's
                      // canvas, which is set to 0 below.
                      top.addComponent<Canvas>().sortingOrder = 1;
                      GameObject& cover = ui.engine.activeScene().createObject("Popup", &top);
                      place(cover, at({0, 0}, {400, 400}));
                      cover.addComponent<Panel>();
                      ui.canvas->sortingOrder = 0;
                      pressAndRelease(ui, kOnButton, kOnButton);
                  },
                  {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ButtonClick, AllListenersRunAndCanBeRemoved) {
    ButtonScene ui;
    int second = 0;
    ui.button->onClick.addListener([&] { ++second; });
    ui.script.press(2, kOnButton);
    ui.script.release(3, kOnButton);
    // This second click ends on frame 6, after the listeners are removed at the start of frame 4.
    // A listener left behind would add a 6 to the clicks or raise `second` to 2.
    ui.script.press(5, kOnButton);
    ui.script.release(6, kOnButton);
    ui.engine.setInputSource([&ui](long f, Input& in) {
        if (f == 4) ui.button->onClick.removeAllListeners();
        ui.script.feed(f, in);
    });
    ui.runScript();
    EXPECT_EQ(ui.clicks, std::vector<long>{3});
    EXPECT_EQ(second, 1);
}

// A horizontal slider at pixels (400..800, 100..140).
struct SliderScene : UiScene {
    SliderScene() {
        slider = &add<Slider>("Power", at({400, 100}, {400, 40}));
        // Also records changes announced while a test sets the slider up, so a test may have to
        // clear the list before its drag.
        slider->onValueChanged.addListener([this](float v) { changes.push_back(v); });
        probe = &engine.createObject("Game").addComponent<Probe>();
        probe->slider = slider;
    }
    // Press at x 500, drag right past the end, then left past the start, and let go.
    void dragAcross() {
        // The value's share of the range is (x - 400) / 400, held to 0..1. The press gives 0.25,
        // and frames 3 to 7 give 0.5, 0.75, 1, 1 and 0.
        script.press(2, {500, 120});
        const float xs[] = {600, 700, 800, 1000, 300};
        for (int i = 0; i < 5; ++i) script.moveTo(3 + i, {xs[i], 130});
        script.release(8, {300, 130});
    }
    Slider* slider;
    Probe* probe;
    std::vector<float> changes;
};

struct DragCase {
    const char* name;
    float min, max;
    bool whole;
    // Announced values in order: five for six pointer positions, because x 1000 repeats the
    // maximum. With the range 0.125 to 1, the press gives 0.125 + 0.875 × 0.25 = 0.34375.
    std::vector<float> changes;
};

inline void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(SliderDrag, FollowsThePointerWithinItsRange) {
    const DragCase& c = GetParam();
    SliderScene ui;
    ui.slider->setWholeNumbers(c.whole);
    ui.slider->setRange(c.min, c.max);
    // Starts at the minimum without a notification. The range is set first because values are
    // clamped to it.
    ui.slider->setValueWithoutNotify(c.min);
    // Changing the range can announce a clamped value, which is not part of the drag.
    ui.changes.clear();
    ui.dragAcross();
    ui.runScript();
    // Fatal on purpose: the loop and the last check index both vectors by the expected size.
    ASSERT_EQ(ui.changes.size(), c.changes.size());
    for (std::size_t i = 0; i < c.changes.size(); ++i)
        EXPECT_NEAR(ui.changes[i], c.changes[i], 1e-5f) << "change " << i;
    // The drag ends at x 300, left of the track, which holds the value at the minimum.
    EXPECT_FLOAT_EQ(ui.slider->value(), c.min);
    // The game's update of the same frame already sees the value the press set.
    ASSERT_GE(ui.probe->sliderValues.size(), 2u);
    // Entry 0 is the idle first frame and entry 1 is frame 2, the frame of the press.
    EXPECT_NEAR(ui.probe->sliderValues[1], c.changes[0], 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, SliderDrag,
    ::testing::Values(
        // Past the end the value stays at the maximum and is not announced again.
        DragCase{"ZeroToTen", 0, 10, false, {2.5f, 5, 7.5f, 10, 0}},
        DragCase{"PowerRange", 0.125f, 1, false, {0.34375f, 0.5625f, 0.78125f, 1, 0.125f}},
        DragCase{"WholeNumbers", 0, 4, true, {1, 2, 3, 4, 0}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(SliderDrag, IgnoresThePointerWhileNotInteractable) {
    SliderScene ui;
    ui.slider->setRange(0, 10);
    ui.slider->setInteractable(false);
    ui.dragAcross();
    ui.runScript();
    EXPECT_TRUE(ui.changes.empty());
    EXPECT_FLOAT_EQ(ui.slider->value(), 0);
}

TEST(SliderDrag, StopsFollowingWhenMadeNotInteractableMidDrag) {
    SliderScene ui;
    ui.slider->setRange(0, 10);
    ui.dragAcross();
    // Paused at the start of frame 4, before that frame's drag step.
    ui.engine.setInputSource([&ui](long f, Input& in) {
        if (f == 4) ui.slider->setInteractable(false);
        ui.script.feed(f, in);
    });
    ui.runScript();
    // The press on frame 2 gives 2.5 and the move to x 600 on frame 3 gives 5. The script goes on
    // to x 700 on frame 4, but the value stays.
    EXPECT_EQ(ui.changes, (std::vector<float>{2.5f, 5}));
    EXPECT_FLOAT_EQ(ui.slider->value(), 5);
}

TEST(SliderDrag, CodeSetsAreClampedAndAnnouncedOnlyWhenTheValueChanges) {
    SliderScene ui;
    ui.slider->setRange(0, 100);
    // 250 is clamped to 100 and announced, and setting 100 again changes nothing. 40 is set
    // silently, then lowering the maximum to 30 pulls it down and announces that. No frame runs,
    // so listeners are called within the setters.
    ui.slider->setValue(250);
    ui.slider->setValue(100);
    ui.slider->setValueWithoutNotify(40);
    ui.slider->setMaxValue(30);
    EXPECT_EQ(ui.changes, (std::vector<float>{100, 30}));
    EXPECT_FLOAT_EQ(ui.slider->normalizedValue(), 1);
}

// A vertical slider with a fill and a 40-pixel handle inside a handle area that covers it.
TEST(SliderDrag, GrabbingTheHandleDoesNotMakeItJumpAndTheVisualsFollow) {
    UiScene ui;
    auto& slider = ui.add<Slider>("Vertical", at({1000, 200}, {40, 400}));
    slider.setDirection(Slider::Direction::BottomToTop);
    GameObject& area = ui.engine.activeScene().createObject("Handle Area", &slider.gameObject());
    place(area, stretched());
    // Its pivot is in its middle, so its centre marks the value: y = 200 + 400 × value.
    auto& handle = ui.add<Image>("Handle", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 40}}, &area);
    auto& fill = ui.add<Image>("Fill", stretched(), &slider.gameObject());
    slider.setHandleRect(&handle.rectTransform());
    slider.setFillRect(&fill.rectTransform());
    slider.setValue(0.5f);
    ui.run(1);
    // The press below relies on the handle covering y 380 to 420, so the test stops here if it
    // does not.
    ASSERT_NEAR(handle.screenRect().center().y, 400, 1e-3f);

    // The press is 10 pixels above the handle's centre and the drag keeps that offset: pointer 510
    // puts the centre at 500, which is 0.75. Without the offset it would be 0.775.
    ui.script.press(2, {1020, 410});
    ui.script.moveTo(3, {1020, 510});
    ui.script.release(4, {1020, 510});
    // Plays frame 2 alone, so the value is checked after the press and before the drag.
    ui.run(1);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "a press on the handle keeps the value";
    ui.runScript();
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5f);
    EXPECT_NEAR(handle.screenRect().center().y, 500, 1e-3f);
    EXPECT_NEAR(fill.screenRect().height, 300, 1e-3f);

    // Off the handle, a press jumps the value to the pointer.
    ui.script = {};
    // The frame count stands at 4, so the new events must come later than that. The input source
    // reads the scene's `script` member, so the replaced script plays without being installed
    // again. The handle now covers 480 to 520, and (250 - 200) / 400 = 0.125.
    ui.script.press(6, {1020, 250});
    ui.script.release(7, {1020, 250});
    ui.runScript();
    EXPECT_NEAR(slider.value(), 0.125f, 1e-5f);
}

struct OverUiCase {
    const char* name;
    Vec2 press;
    Pointer pointer;
    bool overUi;
};

inline void PrintTo(const OverUiCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerOverUi : public ::testing::TestWithParam<OverUiCase> {};

// A game component asks on the frame of the press, as the human player's aiming does.
TEST_P(PointerOverUi, IsTrueOnlyOverARaycastTarget) {
    const OverUiCase& c = GetParam();
    UiScene ui;
    ui.add<Button>("Button", at({100, 100}, {200, 100}));
    ui.add<Slider>("Slider", at({400, 100}, {400, 40}));
    // A label is not a raycast target by default, so a press goes through its text; the next one
    // switches the flag on.
    ui.add<Label>("Score", at({0, 600}, {200, 100})).text = "3";
    ui.add<Label>("Hint", at({300, 600}, {200, 100})).raycastTarget = true;
    ui.add<Image>("Hidden icon", at({600, 600}, {100, 100})).gameObject().setActive(false);
    ui.add<Image>("Disabled icon", at({800, 600}, {100, 100})).setEnabled(false);
    auto& probe = ui.engine.createObject("Game").addComponent<Probe>();
    ui.script.press(2, c.press, c.pointer);
    ui.script.release(3, c.press, c.pointer);
    ui.runScript();
    // Exactly one entry is expected, since the script holds a single press.
    EXPECT_EQ(probe.pressOverUi, std::vector<bool>{c.overUi});
}

// The slider covers 400..800 by 100..140. {790, 139} is just inside its top-right corner, while x
// 800 already counts as outside, so the right edge is exclusive.
INSTANTIATE_TEST_SUITE_P(
    Ui, PointerOverUi,
    ::testing::Values(OverUiCase{"Button", {150, 150}, Pointer::Mouse, true},
                      OverUiCase{"ButtonByFinger", {150, 150}, Pointer::Finger, true},
                      OverUiCase{"Slider", {790, 139}, Pointer::Mouse, true},
                      OverUiCase{"EmptyScreen", {640, 400}, Pointer::Mouse, false},
                      OverUiCase{"JustPastTheSlidersEdge", {800, 120}, Pointer::Mouse, false},
                      OverUiCase{"PlainLabel", {100, 650}, Pointer::Mouse, false},
                      OverUiCase{"LabelThatIsARaycastTarget", {400, 650}, Pointer::Mouse, true},
                      OverUiCase{"HiddenImage", {650, 650}, Pointer::Mouse, false},
                      OverUiCase{"DisabledImage", {850, 650}, Pointer::Mouse, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(PointerOverUi, GoesAwayWithTheEventSystem) {
    UiScene ui;
    // Fills the whole canvas, so the pointer is over it without any scripted input.
    ui.add<Panel>("Backdrop", stretched());
    ui.run(1);
    EXPECT_TRUE(ui.engine.input().isPointerOverUI());
    ui.events->gameObject().setActive(false);
    // No frame runs after the event system is switched off, so the answer must change at once and
    // not at the next update.
    EXPECT_FALSE(ui.engine.input().isPointerOverUI());
}

}  // namespace
