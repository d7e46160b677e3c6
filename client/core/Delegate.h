#pragma once
// Callbacks with an identity, so that a listener can be removed again, and multicast lists of them
// kept as immutable values: adding or removing makes a new list, and a dispatch walks the list it
// started with (a listener added during a dispatch first runs in the next one; one removed during a
// dispatch still runs in it when it comes later).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace GameClient {

template <class... Args>
class Delegate {
public:
    using Fn = std::function<void(Args...)>;
    Delegate() = default;
    // A new identity; copies of the delegate share it.
    Delegate(Fn fn) : fn_(fn ? std::make_shared<const Fn>(std::move(fn)) : nullptr) {}  // NOLINT: implicit
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_constructible_v<Fn, F>)
    Delegate(F&& f) : Delegate(Fn(std::forward<F>(f))) {}  // NOLINT: implicit

    explicit operator bool() const { return fn_ != nullptr; }
    void operator()(Args... args) const { (*fn_)(std::forward<Args>(args)...); }
    friend bool operator==(const Delegate& a, const Delegate& b) { return a.fn_ == b.fn_; }

private:
    std::shared_ptr<const Fn> fn_;
};

template <class... Args>
class Multicast {
public:
    using Listener = Delegate<Args...>;
    using List = std::vector<Listener>;

    Multicast() = default;
    explicit Multicast(std::shared_ptr<const List> list) : list_(std::move(list)) {}

    bool empty() const { return !list_ || list_->empty(); }
    size_t size() const { return list_ ? list_->size() : 0; }
    // This list followed by listener.
    Multicast Plus(const Listener& listener) const {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        if (listener) next->push_back(listener);
        return Multicast(std::move(next));
    }
    // This list without the last occurrence of listener (unchanged when it holds none).
    Multicast Minus(const Listener& listener) const {
        if (!list_) return *this;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == listener) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                return Multicast(std::move(next));
            }
        }
        return *this;
    }
    // Calls every listener in order; an exception ends the dispatch and reaches the caller.
    void Invoke(Args... args) const {
        if (!list_) return;
        std::shared_ptr<const List> hold = list_;
        for (const Listener& l : *hold) l(args...);
    }

private:
    std::shared_ptr<const List> list_;
};

}  // namespace GameClient
