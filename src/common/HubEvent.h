#pragma once
// One event of the hub: an ordered list of (receiver, member handler) subscribers that a raise
// calls synchronously. Single-threaded, like the scene whose hub it is.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "common/HubSubscription.h"

template <class Signature>
class HubEvent;

namespace hub_detail {
template <class M>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
    using type = C;
};
template <class M>
using ClassOf = typename MemberOf<M>::type;

// A handler is a member function of the receiver's class or of one of its public bases.
template <class M, class Obj>
concept HandlerOf = std::is_member_function_pointer_v<M> && std::derived_from<Obj, ClassOf<M>>;
}  // namespace hub_detail

template <class R, class... Args>
class HubEvent<R(Args...)> {
public:
    // A member-function pointer is two words on the Itanium ABI and at most a pointer plus three
    // offsets on MSVC; this leaves room for both.
    static constexpr std::size_t kHandlerBytes = 4 * sizeof(void*);

    class Subscriber {
    public:
        bool operator==(const Subscriber& other) const {
            return receiver_ == other.receiver_ &&
                   (ops_ == other.ops_ || *ops_->handlerType == *other.ops_->handlerType) &&
                   ops_->sameHandler(*this, other);
        }

    private:
        friend class HubEvent;

        struct Ops {
            // The handler's type names the class too, so two handlers are compared only once
            // both are known to be member pointers of the same type.
            const std::type_info* handlerType;
            R (*invoke)(const Subscriber&, Args...);
            bool (*sameHandler)(const Subscriber&, const Subscriber&);
        };

        template <class C, class M>
        struct Binding {
            static M handler(const Subscriber& s) {
                M m;
                std::memcpy(&m, s.handler_, sizeof(M));
                return m;
            }
            static R invoke(const Subscriber& s, Args... args) {
                return (static_cast<C*>(s.receiver_)->*handler(s))(args...);
            }
            static bool sameHandler(const Subscriber& a, const Subscriber& b) {
                return handler(a) == handler(b);
            }
            static constexpr Ops ops{&typeid(M), &invoke, &sameHandler};
        };

        template <class C, class M>
        Subscriber(C* receiver, M handler)
            : receiver_(static_cast<void*>(receiver)), ops_(&Binding<C, M>::ops) {
            static_assert(std::is_invocable_r_v<R, M, C*, Args...>,
                          "handler does not take this event's arguments");
            static_assert(sizeof(M) <= kHandlerBytes && std::is_trivially_copyable_v<M>);
            std::memcpy(handler_, &handler, sizeof(M));
        }

        R call(Args... args) const { return ops_->invoke(*this, args...); }

        // Stored as the handler's own class, so that a receiver reached through different bases
        // still compares equal to itself.
        void* receiver_;
        const Ops* ops_;
        unsigned char handler_[kHandlerBytes]{};
    };

    HubEvent() = default;
    HubEvent(const HubEvent&) = delete;
    HubEvent& operator=(const HubEvent&) = delete;

    template <class Obj, hub_detail::HandlerOf<Obj> M>
    void subscribe(Obj* receiver, M handler) {
        const Subscriber s(static_cast<hub_detail::ClassOf<M>*>(receiver), handler);
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(s);
        list_ = std::move(next);
    }

    // Subscribes for as long as the returned subscription lives (and the event does).
    template <class Obj, hub_detail::HandlerOf<Obj> M>
    [[nodiscard]] HubSubscription subscribeScoped(Obj* receiver, M handler) {
        subscribe(receiver, handler);
        return HubSubscription(alive_,
                               [this, receiver, handler] { unsubscribe(receiver, handler); });
    }

    // Removes the latest subscription of this receiver and handler, if any.
    template <class Obj, hub_detail::HandlerOf<Obj> M>
    void unsubscribe(Obj* receiver, M handler) {
        const Subscriber s(static_cast<hub_detail::ClassOf<M>*>(receiver), handler);
        if (!list_) return;
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (*it == s) {
                auto next = std::make_shared<List>();
                next->reserve(list_->size() - 1);
                next->insert(next->end(), list_->begin(), std::prev(it.base()));
                next->insert(next->end(), it.base(), list_->end());
                list_ = std::move(next);
                return;
            }
        }
    }

    // Calls the subscribers of the list as it was on entry: a handler that subscribes or
    // unsubscribes during the raise changes only the next raise (the list is copied on write,
    // and the raise holds the one it started with). Returns the last subscriber's result (a
    // value-initialised R when there is none).
    R raise(Args... args) const {
        const std::shared_ptr<const List> list = list_;
        if constexpr (std::is_void_v<R>) {
            if (!list) return;
            for (const Subscriber& s : *list) s.call(args...);
        } else {
            R result{};
            if (!list) return result;
            for (const Subscriber& s : *list) result = s.call(args...);
            return result;
        }
    }

    void clear() { list_.reset(); }

    std::size_t size() const { return list_ ? list_->size() : 0; }

private:
    using List = std::vector<Subscriber>;
    std::shared_ptr<const List> list_;
    // Expires with the event, so that a scoped subscription outliving it does nothing.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
