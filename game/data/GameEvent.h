#pragma once
// A module's change event: listeners added and removed by identity, called in subscription order.
#include "client/core/Delegate.h"

namespace UI {

template <class... Args>
class GameEvent {
public:
    using Listener = GameClient::Delegate<Args...>;
    void Add(const Listener& listener) { list_ = list_.Plus(listener); }
    void Remove(const Listener& listener) { list_ = list_.Minus(listener); }
    GameEvent& operator+=(const Listener& listener) { Add(listener); return *this; }
    GameEvent& operator-=(const Listener& listener) { Remove(listener); return *this; }
    void Invoke(Args... args) const { list_.Invoke(args...); }
    size_t size() const { return list_.size(); }

private:
    GameClient::Multicast<Args...> list_;
};

}  // namespace UI
