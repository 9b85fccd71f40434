#pragma once
// Input written ahead of time for tests and headless play: presses, drags and releases of the
// mouse or of a finger, and keys, each at a frame number.

#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Math.h"

namespace platform {

class ScriptedInput {
public:
    enum class Pointer { Mouse, Finger };

    void press(long frame, Vec2 position, Pointer p = Pointer::Mouse);
    void moveTo(long frame, Vec2 position, Pointer p = Pointer::Mouse);
    void release(long frame, Vec2 position, Pointer p = Pointer::Mouse);
    // Press at `from` on `frame`, move in `steps` frames to `to`, release one frame later.
    void drag(long frame, Vec2 from, Vec2 to, int steps, Pointer p = Pointer::Mouse);
    void key(long frame, Key k, bool down);
    // Pushes the events scheduled for `frame` into `input`.
    void feed(long frame, Input& input) const;
    long lastFrame() const;

private:
    struct Step {
        long frame;
        enum class Kind { Press, Move, Release, KeyDown, KeyUp } kind;
        Pointer pointer;
        Vec2 position;
        Key key;
    };
    std::vector<Step> steps_;
};

}  // namespace platform
