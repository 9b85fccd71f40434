#pragma once
// A weak reference to something the runtime owns (an object or a component). It reads as absent
// once its target has been destroyed at the end of a frame, and can never dangle.

#include <memory>

namespace platform {

// Shared between an owned thing and the references to it; outlives the thing.
struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Tracked {
public:
    Tracked() : lifetime_(std::make_shared<Lifetime>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { lifetime_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

private:
    std::shared_ptr<Lifetime> lifetime_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifetime() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
};

}  // namespace platform
