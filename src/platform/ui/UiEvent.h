#pragma once
// A list of listeners a UI element calls when something happens to it (a click, a new value).

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }

    void invoke(Args... args) const {
        // A listener may add or remove listeners while the event runs; those changes apply to
        // the next invocation, not to this one.
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace platform
