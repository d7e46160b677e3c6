#pragma once
// A handler shape of the messenger: a function of 0 to 3 parameters returning nothing, over the event
// centre's CallBack (so the handler that was added is the one removed). One made from a method of a
// scene component is never called once that component is destroyed.
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/events/CallBack.h"

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

template <class... Args>
class Callback {
    static_assert(sizeof...(Args) <= 3, "messages carry at most three parameters");

public:
    Callback() = default;
    Callback(void (*function)(Args...)) : inner_(function) {}
    template <class C>
    Callback(C* object, void (C::*method)(Args...)) : inner_(object, method) {
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            owner_ = engine::Ref<engine::Object>(static_cast<engine::Object*>(object));
            hasOwner_ = true;
        }
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Callback> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_r_v<void, F&, Args...>)
    Callback(F&& callable) : inner_(std::forward<F>(callable)) {}

    explicit operator bool() const { return bool(inner_); }
    // Whether it may still be called (its component, if any, is alive).
    bool Live() const { return !hasOwner_ || bool(owner_); }
    void operator()(Args... args) const {
        if (Live()) inner_(std::forward<Args>(args)...);
    }
    bool SameAs(const Callback& other) const { return inner_.SameAs(other.inner_); }

private:
    CallBack<Args...> inner_;
    engine::Ref<engine::Object> owner_;
    bool hasOwner_ = false;
};

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
