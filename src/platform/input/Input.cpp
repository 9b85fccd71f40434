/*
 * Queues raw input events and folds them, in arrival order, into the state that one frame sees.
 * The push methods only append to a shared queue, so nothing they report shows in a query until
 * the next beginFrame. That call first clears what lasts a single frame (press and release edges,
 * movement, wheel), then replays the queue. Held buttons, held keys, live touches and the pointer
 * position carry over from frame to frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

namespace {

// Guards the array index: with three buttons, 3 or -1 reads as not pressed instead of reaching
// past the array.
bool validButton(int b, int n) {
    return b >= 0 && b < n;
}

}  // namespace

bool Input::getMouseButtonDown(int b) const {
    return validButton(b, kButtons) && down_[b];
}
bool Input::getMouseButton(int b) const {
    return validButton(b, kButtons) && held_[b];
}
bool Input::getMouseButtonUp(int b) const {
    return validButton(b, kButtons) && up_[b];
}
// The index is unchecked, so kKeys must exceed the last enumerator's value: Shift is 10 and kKeys
// is 11. A key added to the enum needs a larger kKeys.
bool Input::getKey(Key k) const {
    return keyHeld_[int(k)];
}
bool Input::getKeyDown(Key k) const {
    return keyDown_[int(k)];
}

float Input::getAxis(std::string_view name) const {
    // A pointer that went 30 pixels to the right this frame gives 3.0.
    if (name == "Mouse X") return mouseDelta_.x * 0.1f;
    if (name == "Mouse Y") return mouseDelta_.y * 0.1f;
    return 0.0f;
}

bool Input::isPointerOverUI(int fingerId) const {
    if (!uiHitTest_) return false;
    // A negative id, or a finger not in the touch list, falls through to the test at the mouse
    // position.
    if (fingerId >= 0)
        for (const Touch& t : touches_)
            if (t.fingerId == fingerId) return uiHitTest_(t.position);
    return uiHitTest_(mousePosition_);
}

void Input::pushMouseButton(int button, bool down, Vec2 position) {
    pending_.push_back({Event::Kind::Button, button, down, TouchPhase::Began, position});
}

void Input::pushMouseMove(Vec2 position) {
    pending_.push_back({Event::Kind::Move, 0, false, TouchPhase::Moved, position});
}

void Input::pushTouch(int fingerId, TouchPhase phase, Vec2 position) {
    pending_.push_back({Event::Kind::Touch, fingerId, false, phase, position});
}

void Input::pushKey(Key k, bool down) {
    pending_.push_back({Event::Kind::Key, int(k), down, TouchPhase::Began, {}});
}

void Input::pushWheel(float notches) {
    // The notches travel in position.x, where beginFrame picks them up.
    pending_.push_back({Event::Kind::Wheel, 0, false, TouchPhase::Began, Vec2(notches, 0)});
}

void Input::pushAttention(bool attended) {
    pending_.push_back({Event::Kind::Attention, 0, attended, TouchPhase::Began, {}});
}

void Input::beginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    // An ended touch stays listed for the frame that reports its end and goes here, before the
    // loop below would overwrite the phase that marks it.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    mouseDelta_ = Vec2(0);
    wheel_ = 0;
    // The pointer's movement this frame. A press puts the pointer where it lands without
    // counting as movement: a finger that touches down has not moved, and neither has a
    // scripted mouse that presses somewhere new.
    auto moveTo = [&](Vec2 p) {
        mouseDelta_ += p - mousePosition_;
        mousePosition_ = p;
    };
    auto button = [&](int b, bool down, Vec2 p) {
        if (down)
            mousePosition_ = p;
        else
            moveTo(p);
        // Checked after the move, so a button outside the range still places the pointer.
        if (!validButton(b, kButtons)) return;
        if (down) {
            held_[b] = down_[b] = true;
        } else if (held_[b]) {
            held_[b] = false;
            up_[b] = true;
        }
    };
    for (const Event& e : pending_) {
        switch (e.kind) {
            case Event::Kind::Button:
                button(e.code, e.down, e.position);
                break;
            case Event::Kind::Move:
                moveTo(e.position);
                break;
            case Event::Kind::Key:
                // A repeated down for a key already held raises no second press.
                if (e.code >= 0 && e.code < kKeys) {
                    // A tap within one frame still shows its press.
                    if (e.down && !keyHeld_[e.code]) keyDown_[e.code] = true;
                    keyHeld_[e.code] = e.down;
                }
                break;
            case Event::Kind::Wheel:
                wheel_ += e.position.x;
                break;
            case Event::Kind::Attention:
                attended_ = e.down;
                // Keys let go in another window never come back up here.
                if (!attended_) std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
                break;
            case Event::Kind::Touch: {
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.fingerId == e.code; });
                if (e.phase == TouchPhase::Began) {
                    if (it == touches_.end()) touches_.push_back({e.code, e.position, {}, e.phase});
                } else if (it != touches_.end()) {
                    // Added up before the position is overwritten: moves of 4 and then 3 pixels in
                    // one frame give 7.
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    // A finger that went down this frame stays Began until the next one.
                    if (it->phase != TouchPhase::Began || e.phase != TouchPhase::Moved)
                        it->phase = e.phase;
                }
                // The first finger is also the mouse, as on a phone.
                if (touches_.empty() || touches_.front().fingerId == e.code) {
                    // Runs after the touch list is updated, so a first finger that has just landed
                    // is already at the front and presses button 0.
                    if (e.phase == TouchPhase::Began)
                        button(0, true, e.position);
                    else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
                        button(0, false, e.position);
                    else
                        moveTo(e.position);
                }
                break;
            }
        }
    }
    // Without this the same events would be replayed next frame.
    pending_.clear();
}

}  // namespace platform
