/*
 * Feeds scripted or hand-pushed pointer, touch and key events to Input and checks what can be read
 * from it frame by frame. The scripted pointer tests run an Engine whose input source plays the
 * script, while a component samples the state in its update. Other tests hold a bare Input, push
 * events and call beginFrame themselves, since that call is what turns queued events into the
 * state of the next frame. Edges such as "down" and "up" last one frame, so the order of pushes
 * and frames matters throughout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Recorder.h"
#include "platform/platform.h"

namespace {

using namespace platform;
using Pointer = ScriptedInput::Pointer;

// What a component saw of the pointer in its update of one frame.
struct Seen {
    // Canceled with a zero delta stands for "no touch" here: both keep these defaults on a frame
    // where touches is 0.
    bool down = false, held = false, up = false;
    Vec2 mouse{0};
    float mouseX = 0, mouseY = 0;
    int touches = 0;
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 touchDelta{0};
};

class PointerProbe : public Component {
public:
    std::vector<Seen> frames;  // index 0 is frame 1

protected:
    void update() override {
        const Input& in = engine().input();
        // The values fill the fields in their declared order, so reordering Seen would mix them
        // up. The last two fields are left at their defaults.
        Seen s{in.getMouseButtonDown(0), in.getMouseButton(0),  in.getMouseButtonUp(0),
               in.mousePosition(),       in.getAxis("Mouse X"), in.getAxis("Mouse Y"),
               in.touchCount()};
        if (s.touches > 0) {
            s.phase = in.getTouch(0).phase;
            s.touchDelta = in.getTouch(0).deltaPosition;
        }
        frames.push_back(s);
    }
};

// The source lambda holds the script by reference, which is fine as the engine ends inside this
// call. The samples are returned by value because the probe dies with the engine.
std::vector<Seen> play(const ScriptedInput& script, int frameCount) {
    Engine engine;
    engine.setInputSource([&script](long frame, Input& in) { script.feed(frame, in); });
    auto& probe = engine.createObject("probe").addComponent<PointerProbe>();
    testing_runtime::frames(engine, frameCount);
    return probe.frames;
}

class PointerScript : public ::testing::TestWithParam<Pointer> {};

// Press at frame 2, hold still at 3, move at 4 and 5, release at 6.
TEST_P(PointerScript, PressMoveReleaseGiveButtonEdgesPositionAndMouseX) {
    ScriptedInput script;
    script.press(2, {100, 100}, GetParam());
    script.moveTo(4, {120, 110}, GetParam());
    script.moveTo(5, {150, 130}, GetParam());
    script.release(6, {150, 130}, GetParam());
    const std::vector<Seen> f = play(script, 7);
    ASSERT_EQ(f.size(), 7u);

    struct Row {
        bool down, held, up;
        Vec2 mouse;
        float mouseX, mouseY;
    };
    // Row i is frame i + 1. The axes are a tenth of the movement in position: from (100, 100) to
    // (120, 110) gives 2 and 1. The jump from (0, 0) to the press point gives no movement, and on
    // the release frame "held" is already false.
    const Row expected[] = {
        {false, false, false, {0, 0}, 0, 0},     {true, true, false, {100, 100}, 0, 0},
        {false, true, false, {100, 100}, 0, 0},  {false, true, false, {120, 110}, 2, 1},
        {false, true, false, {150, 130}, 3, 2},  {false, false, true, {150, 130}, 0, 0},
        {false, false, false, {150, 130}, 0, 0},
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(f[i].down, expected[i].down);
        EXPECT_EQ(f[i].held, expected[i].held);
        EXPECT_EQ(f[i].up, expected[i].up);
        EXPECT_EQ(f[i].mouse, expected[i].mouse);
        EXPECT_FLOAT_EQ(f[i].mouseX, expected[i].mouseX);
        EXPECT_FLOAT_EQ(f[i].mouseY, expected[i].mouseY);
    }

    // A mouse press creates no touch, so the touch table below applies to the finger alone.
    if (GetParam() == Pointer::Mouse) {
        for (const Seen& s : f) EXPECT_EQ(s.touches, 0);
        return;
    }
    struct TouchRow {
        int count;
        TouchPhase phase;
        Vec2 delta;
    };
    // Touch deltas are unscaled, so the same move that gives mouseX 2 gives 20 here. The ended
    // touch is still counted on frame 6 and gone on frame 7.
    const TouchRow touches[] = {
        {0, TouchPhase::Canceled, {0, 0}},   {1, TouchPhase::Began, {0, 0}},
        {1, TouchPhase::Stationary, {0, 0}}, {1, TouchPhase::Moved, {20, 10}},
        {1, TouchPhase::Moved, {30, 20}},    {1, TouchPhase::Ended, {0, 0}},
        {0, TouchPhase::Canceled, {0, 0}},
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(f[i].touches, touches[i].count);
        EXPECT_EQ(f[i].phase, touches[i].phase);
        EXPECT_EQ(f[i].touchDelta, touches[i].delta);
    }
}

INSTANTIATE_TEST_SUITE_P(Input, PointerScript, ::testing::Values(Pointer::Mouse, Pointer::Finger),
                         [](const auto& paramInfo) {
                             return paramInfo.param == Pointer::Mouse ? "Mouse" : "Finger";
                         });

TEST(Input, DragMovesInEqualStepsAndReleasesOneFrameAfterArriving) {
    ScriptedInput script;
    script.drag(2, {100, 100}, {160, 130}, 3, Pointer::Finger);
    // The press is on frame 2, the three moves on 3, 4 and 5, and the release on 6. Each move
    // covers a third of (60, 30), that is (20, 10).
    EXPECT_EQ(script.lastFrame(), 6);
    const std::vector<Seen> f = play(script, 7);
    EXPECT_TRUE(f[1].down);
    // Indices 2 to 4 are the frames 3 to 5, those of the moves.
    for (std::size_t i = 2; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(f[i].mouseX, 2.0f) << "frame " << i + 1;
        EXPECT_EQ(f[i].touchDelta, Vec2(20, 10));
    }
    EXPECT_TRUE(f[5].up);
    EXPECT_EQ(f[5].mouse, Vec2(160, 130));
}

TEST(Input, OnlyTheFirstFingerDrivesTheMouse) {
    Input in;
    in.pushTouch(0, TouchPhase::Began, {10, 10});
    in.beginFrame();
    in.pushTouch(1, TouchPhase::Began, {500, 500});
    in.beginFrame();
    in.pushTouch(1, TouchPhase::Moved, {540, 500});
    in.beginFrame();
    // Finger 0 had no event in the last two frames but is still down, so it counts.
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.mousePosition(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(in.getTouch(1).deltaPosition, Vec2(40, 0));
    // Lifting the second finger must not release button 0, which the first one holds.
    in.pushTouch(1, TouchPhase::Ended, {540, 500});
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_FALSE(in.getMouseButtonUp(0));
    // A cancelled touch releases the button just as an ended one does.
    in.pushTouch(0, TouchPhase::Canceled, {10, 10});
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonUp(0));
    // The cancelled touch stays listed for its own frame; one more beginFrame drops it.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, ButtonsAndKeysHaveEdgesOnlyOnTheirFrame) {
    ScriptedInput script;
    script.key(3, Key::Space, true);
    script.key(5, Key::Space, false);
    Engine engine;
    engine.setInputSource([&script](long frame, Input& in) { script.feed(frame, in); });
    std::vector<std::pair<bool, bool>> space;
    // The state is read after frame() returns, so it must hold until the next frame begins. Entry
    // 2 is frame 3, where the key goes down, and entry 4 is frame 5, where it is up again.
    for (int i = 0; i < 6; ++i) {
        engine.frame(1.0f / 60.0f);
        space.emplace_back(engine.input().getKeyDown(Key::Space),
                           engine.input().getKey(Key::Space));
    }
    EXPECT_EQ(space, (std::vector<std::pair<bool, bool>>{{false, false},
                                                         {false, false},
                                                         {true, true},
                                                         {false, true},
                                                         {false, false},
                                                         {false, false}}));

    Input in;
    in.pushMouseButton(1, true, {5, 5});
    in.pushMouseButton(7, true, {5, 5});  // no such button: ignored
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonDown(1));
    EXPECT_FALSE(in.getMouseButtonDown(0));
    // Button numbers out of range read as not held, on either side of the range.
    EXPECT_FALSE(in.getMouseButton(7));
    EXPECT_FALSE(in.getMouseButton(-1));
    // Down and up inside one frame still show both edges.
    in.pushMouseButton(0, true, {5, 5});
    in.pushMouseButton(0, false, {5, 5});
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_FALSE(in.getMouseButton(0));
    in.pushKey(Key::Space, true);
    in.pushKey(Key::Space, false);
    in.beginFrame();
    // Keys follow the same rule as buttons: a tap within one frame shows its down edge though the
    // key is no longer held.
    EXPECT_TRUE(in.getKeyDown(Key::Space));
    EXPECT_FALSE(in.getKey(Key::Space));
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);
}

TEST(Input, PointerOverUiAsksTheHitTestAtThePointerOrTheFinger) {
    Input in;
    // With no hit test set, nothing counts as UI.
    EXPECT_FALSE(in.isPointerOverUI());
    in.setUiHitTest([](Vec2 p) { return p.x < 100; });
    in.pushTouch(3, TouchPhase::Began, {400, 300});
    in.pushMouseMove({50, 300});
    in.beginFrame();
    // Without an argument the pointer's own position is tested: x is 50, below 100. With a finger
    // id that finger's position is tested, and 400 is outside. The mouse move comes after the
    // touch, so the two positions differ.
    EXPECT_TRUE(in.isPointerOverUI());
    EXPECT_FALSE(in.isPointerOverUI(3));
}

}  // namespace
