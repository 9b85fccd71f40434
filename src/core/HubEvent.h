#pragma once
// One event of the hub: an ordered list of (receiver, member handler) subscribers that a raise
// calls synchronously. Subscribe and unsubscribe may come from any thread.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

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

    constexpr HubEvent() noexcept = default;
    HubEvent(const HubEvent&) = delete;
    HubEvent& operator=(const HubEvent&) = delete;

    template <class Obj, hub_detail::HandlerOf<Obj> M>
    void subscribe(Obj* receiver, M handler) {
        const Subscriber s(static_cast<hub_detail::ClassOf<M>*>(receiver), handler);
        update([&s](const List* current) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(s);
            return next;
        });
    }

    template <class Obj, hub_detail::HandlerOf<Obj> M>
    void unsubscribe(Obj* receiver, M handler) {
        const Subscriber s(static_cast<hub_detail::ClassOf<M>*>(receiver), handler);
        update([&s](const List* current) -> std::shared_ptr<List> {
            if (!current) return nullptr;
            for (auto it = current->rbegin(); it != current->rend(); ++it) {
                if (*it == s) {
                    auto next = std::make_shared<List>();
                    next->reserve(current->size() - 1);
                    next->insert(next->end(), current->begin(), std::prev(it.base()));
                    next->insert(next->end(), it.base(), current->end());
                    return next;
                }
            }
            return nullptr;
        });
    }

    // Calls the subscribers of the list as it was on entry: a handler that subscribes or
    // unsubscribes during the raise changes only the next raise. Returns the last subscriber's
    // result (a value-initialised R when there is none).
    R raise(Args... args) const {
        const std::shared_ptr<const List> list = snapshot();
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

    void clear() { list_.store(nullptr); }

    std::size_t size() const {
        const std::shared_ptr<const List> list = snapshot();
        return list ? list->size() : 0;
    }

private:
    using List = std::vector<Subscriber>;

    // Copy-on-write with a compare-and-swap retry: a writer that lost the race rebuilds from the
    // list that won, so no concurrent subscription is dropped. `change` returns null to leave the
    // list as it is. libstdc++ guards atomic<shared_ptr> with an internal spin bit in its
    // control-block pointer, held only while the pointer itself is read or swapped, which keeps
    // the hub free of mutexes.
    template <class Change>
    void update(Change change) {
        std::shared_ptr<const List> current = snapshot();
        for (;;) {
            std::shared_ptr<const List> next = change(current.get());
            if (!next) return;
            if (list_.compare_exchange_weak(current, std::move(next))) return;
        }
    }

    // Stands in for list_.load(): libstdc++ 12's load() releases the spin bit with a relaxed
    // store, so its read of the stored pointer is not ordered before the next writer's swap (a
    // torn pointer/count pair on weakly ordered CPUs; ThreadSanitizer reports it). A failing
    // compare-exchange with the default seq_cst order hands back the current list and releases
    // the bit properly; against a null list it succeeds and stores null over null.
    std::shared_ptr<const List> snapshot() const {
        std::shared_ptr<const List> current;
        list_.compare_exchange_strong(current, nullptr);
        return current;
    }

    mutable std::atomic<std::shared_ptr<const List>> list_;
};
