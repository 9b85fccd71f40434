#pragma once
// What the player's pointer, fingers and keys did this frame. A source (the SDL window, or a
// script in tests and headless runs) pushes events between frames; beginFrame turns them into
// this frame's state. A primary finger also drives the mouse view, as phones do. Whether the
// window has the player's attention (focused and not minimised) comes the same way.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};       // pixels, origin at the bottom-left of the screen
    Vec2 deltaPosition{0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Shift stands for either shift key, held as a modifier.
enum class Key { Space, Escape, Return, Left, Right, Up, Down, Tab, PageUp, PageDown, Shift };

class Input {
public:
    int touchCount() const { return int(touches_.size()); }
    const Touch& getTouch(int i) const { return touches_.at(std::size_t(i)); }
    bool touchSupported() const { return touchSupported_; }
    void setTouchSupported(bool on) { touchSupported_ = on; }

    // Button 0 is the primary (left) button or the first finger.
    bool getMouseButtonDown(int button) const;
    bool getMouseButton(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    // "Mouse X" and "Mouse Y": pointer movement this frame in pixels × 0.1 (where a press lands
    // is not movement); 0 for other names.
    float getAxis(std::string_view name) const;
    bool getKey(Key k) const;
    bool getKeyDown(Key k) const;
    // Wheel notches turned this frame, away from the player positive.
    float wheel() const { return wheel_; }
    // False while the window is minimised or another window has the keyboard.
    bool attended() const { return attended_; }

    // Whether the pointer (or finger `fingerId`) is over an interactive UI element.
    bool isPointerOverUI(int fingerId = -1) const;
    void setUiHitTest(std::function<bool(Vec2)> test) { uiHitTest_ = std::move(test); }

    // Event entry points for sources.
    void pushMouseButton(int button, bool down, Vec2 position);
    void pushMouseMove(Vec2 position);
    void pushTouch(int fingerId, TouchPhase phase, Vec2 position);
    void pushKey(Key k, bool down);
    void pushWheel(float notches);
    void pushAttention(bool attended);
    // Turns the events pushed since the last frame into this frame's state.
    void beginFrame();

private:
    struct Event {
        enum class Kind { Button, Move, Touch, Key, Wheel, Attention } kind;
        int code = 0;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{0};
    };
    static constexpr int kButtons = 3;
    static constexpr int kKeys = 11;

    std::vector<Event> pending_;
    std::vector<Touch> touches_;
    bool held_[kButtons] = {};
    bool down_[kButtons] = {};
    bool up_[kButtons] = {};
    bool keyHeld_[kKeys] = {};
    bool keyDown_[kKeys] = {};
    Vec2 mousePosition_{0};
    Vec2 mouseDelta_{0};
    float wheel_ = 0;
    bool attended_ = true;
    bool touchSupported_ = false;
    std::function<bool(Vec2)> uiHitTest_;
};

}  // namespace platform
