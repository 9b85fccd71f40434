#pragma once
// A component that writes every life-cycle callback it gets into a shared trace, as
// "name.callback@frame", so a test can read what the runtime delivered as a timeline.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace testing_runtime {

using Trace = std::vector<std::string>;

class Recorder : public platform::Component {
public:
    Recorder(Trace& trace, std::string name) : trace_(&trace), name_(std::move(name)) {}

    // Optional hooks that run inside the callback of the same name, after it was recorded.
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroyed;
    // When false, fixed, frame and late updates are not written (keeps long timelines short).
    bool recordUpdates = true;

    void note(const std::string& what) {
        trace_->push_back(name_ + "." + what + "@" + std::to_string(engine().time().frameCount()));
    }

protected:
    void awake() override {
        note("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { note("onEnable"); }
    void start() override {
        note("start");
        if (onStart) onStart(*this);
    }
    void fixedUpdate() override {
        if (recordUpdates) note("fixedUpdate");
    }
    void update() override {
        if (recordUpdates) note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override {
        if (recordUpdates) note("lateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override {
        note("onDestroy");
        if (onDestroyed) onDestroyed(*this);
    }

private:
    Trace* trace_;
    std::string name_;
};

// The entries of `trace` that start with `prefix` (e.g. the callbacks of one recorder).
inline Trace only(const Trace& trace, const std::string& prefix) {
    Trace out;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(out),
                 [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    return out;
}

inline Trace firstN(const Trace& trace, std::size_t n) {
    return Trace(trace.begin(), trace.begin() + std::ptrdiff_t(std::min(n, trace.size())));
}

inline std::size_t countOf(const Trace& trace, const std::string& entryPrefix) {
    return std::size_t(std::count_if(trace.begin(), trace.end(), [&](const std::string& s) {
        return s.rfind(entryPrefix, 0) == 0;
    }));
}

// Runs `n` frames of 1/60 s.
inline void frames(platform::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
}

}  // namespace testing_runtime
