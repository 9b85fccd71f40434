#pragma once
// Objects of any type that a scene or the engine owns on behalf of the code above the runtime,
// at most one of each type, found by type: the game keeps its per-scene and per-run state here
// instead of in globals. Single-threaded, like the scene it belongs to.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class ContextVariables {
public:
    ContextVariables() = default;
    ContextVariables(const ContextVariables&) = delete;
    ContextVariables& operator=(const ContextVariables&) = delete;
    // Destroys the values in the reverse order of their making, so that a later one may still
    // use an earlier one while it goes.
    ~ContextVariables() { clear(); }

    // The stored T, or nullptr.
    template <class T>
    T* find() const {
        const auto it = index_.find(std::type_index(typeid(T)));
        return it == index_.end() ? nullptr : static_cast<T*>(values_[it->second].get());
    }

    // The stored T, made from `args` first if there is none.
    template <class T, class... Args>
    T& findOrEmplace(Args&&... args) {
        if (T* found = find<T>()) return *found;
        auto value = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *value;
        index_.emplace(std::type_index(typeid(T)), values_.size());
        values_.push_back(Holder(value.release(), [](void* p) { delete static_cast<T*>(p); }));
        return ref;
    }

    void clear() {
        while (!values_.empty()) values_.pop_back();
        index_.clear();
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    std::vector<Holder> values_;
    std::unordered_map<std::type_index, std::size_t> index_;
};

}  // namespace platform
