#pragma once
// The listener type of the event centre: a function of 0 to 5 arguments returning nothing, with an
// identity so that the listener that was added can be removed again. Two CallBacks are the same
// listener when they wrap the same free function, the same member function of the same object, or
// when one is a copy of the other (a CallBack made from any other callable gets a fresh identity, so
// keep it to remove it later).
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

template <class... Args>
class CallBack {
    static_assert(sizeof...(Args) <= 5, "listeners take at most five arguments");

public:
    CallBack() = default;
    CallBack(void (*function)(Args...)) : fn_(function) {
        if (function) identity_ = Bytes('f', nullptr, &function, sizeof(function));
    }
    template <class C>
    CallBack(C* object, void (C::*method)(Args...))
        : fn_([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }) {
        identity_ = Bytes('m', object, &method, sizeof(method));
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, CallBack> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_r_v<void, F&, Args...>)
    CallBack(F&& callable) : fn_(std::forward<F>(callable)) {
        const uint64_t id = ++serial_;
        identity_ = Bytes('c', nullptr, &id, sizeof(id));
    }

    explicit operator bool() const { return bool(fn_); }
    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }
    bool SameAs(const CallBack& other) const { return !identity_.empty() && identity_ == other.identity_; }

private:
    static std::string Bytes(char kind, const void* object, const void* data, size_t size) {
        std::string out(1, kind);
        out.append(reinterpret_cast<const char*>(&object), sizeof(object));
        out.append(static_cast<const char*>(data), size);
        return out;
    }

    // One counter for every callable type of this signature.
    inline static std::atomic<uint64_t> serial_{0};
    std::function<void(Args...)> fn_;
    std::string identity_;
};
