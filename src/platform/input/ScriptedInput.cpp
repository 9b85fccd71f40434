/*
 * Keeps scripted input as a flat list of steps and pushes into an Input those whose frame equals
 * the one asked for. Recording only appends and feeding consumes nothing, so feeding the same
 * frame twice repeats its events, and steps sharing a frame go out in the order they were
 * recorded.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace platform {

void ScriptedInput::press(long frame, Vec2 position, Pointer p) {
    steps_.push_back({frame, Step::Kind::Press, p, position, Key::Space});
}

void ScriptedInput::moveTo(long frame, Vec2 position, Pointer p) {
    steps_.push_back({frame, Step::Kind::Move, p, position, Key::Space});
}

void ScriptedInput::release(long frame, Vec2 position, Pointer p) {
    steps_.push_back({frame, Step::Kind::Release, p, position, Key::Space});
}

void ScriptedInput::drag(long frame, Vec2 from, Vec2 to, int steps, Pointer p) {
    // Zero or negative counts become one, which also keeps the division below away from zero.
    steps = std::max(steps, 1);
    press(frame, from, p);
    // From (0,0) to (10,0) with 2 steps on frame 5: press on 5, moves to x=5 on 6 and x=10 on 7,
    // release on 8.
    for (int i = 1; i <= steps; ++i)
        moveTo(frame + i, from + (to - from) * (float(i) / float(steps)), p);
    release(frame + steps + 1, to, p);
}

void ScriptedInput::key(long frame, Key k, bool down) {
    steps_.push_back(
        {frame, down ? Step::Kind::KeyDown : Step::Kind::KeyUp, Pointer::Mouse, {}, k});
}

void ScriptedInput::feed(long frame, Input& input) const {
    for (const Step& s : steps_) {
        if (s.frame != frame) continue;
        const bool finger = s.pointer == Pointer::Finger;
        switch (s.kind) {
            case Step::Kind::Press:
                finger ? input.pushTouch(0, TouchPhase::Began, s.position)
                       : input.pushMouseButton(0, true, s.position);
                break;
            case Step::Kind::Move:
                finger ? input.pushTouch(0, TouchPhase::Moved, s.position)
                       : input.pushMouseMove(s.position);
                break;
            case Step::Kind::Release:
                finger ? input.pushTouch(0, TouchPhase::Ended, s.position)
                       : input.pushMouseButton(0, false, s.position);
                break;
            case Step::Kind::KeyDown:
            case Step::Kind::KeyUp:
                input.pushKey(s.key, s.kind == Step::Kind::KeyDown);
                break;
        }
    }
}

long ScriptedInput::lastFrame() const {
    // An empty script also gives 0, just like one whose last step is on frame 0.
    long last = 0;
    for (const Step& s : steps_) last = std::max(last, s.frame);
    return last;
}

}  // namespace platform
