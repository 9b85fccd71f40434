#pragma once
// Timed sequences: C++20 coroutines that a component starts and the runtime resumes once per
// frame. A sequence is lazy, runs to its first wait when started, and is stopped by handle, by
// its owner, or when its component is disabled (which deactivation and destruction imply).
//
//   platform::Sequence Door::close() {
//       co_await platform::WaitSeconds{2};  // scaled game time
//       ...
//   }

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace platform {

// Resume on the next frame.
struct NextFrame {};
// Resume once this many seconds of scaled game time have passed (never at time scale 0).
struct WaitSeconds {
    float seconds;
};
// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
};
// Resume on the first frame on which the predicate holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

class Sequence {
public:
    struct promise_type {
        enum class Wait { None, NextFrame, Scaled, Real, Until };
        Wait wait = Wait::None;
        double remaining = 0;
        std::function<bool()> condition;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(NextFrame) {
            wait = Wait::NextFrame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Scaled;
            remaining = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) {
            wait = Wait::Real;
            remaining = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = Wait::Until;
            condition = std::move(w.condition);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs the body up to its next wait, or to its end.
    void resume() {
        if (!done()) handle_.resume();
    }
    // Whether the awaited condition is met after this frame's clocks advanced by the durations.
    bool ready(float scaledSeconds, float realSeconds);

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names one started sequence; stays harmless after the sequence ended or was stopped.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace platform
