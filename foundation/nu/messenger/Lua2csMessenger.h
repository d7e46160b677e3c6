#pragma once
// The messenger with untyped parameters (std::any), for a caller that knows no C++ types, such as a
// script layer. Its listeners are of the shapes Callback<std::any...>; AddListener1 to 3 wrap a plain
// function in a new handler each time, so such a listener cannot be removed through this facade.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/nu/messenger/Messenger.h"

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

class Lua2csMessenger {
public:
    using MsgCallback1 = std::function<void(std::any)>;
    using MsgCallback2 = std::function<void(std::any, std::any)>;
    using MsgCallback3 = std::function<void(std::any, std::any, std::any)>;

    // Made on the first read when none is set.
    static std::shared_ptr<Lua2csMessenger> Instance();
    static void SetInstance(std::shared_ptr<Lua2csMessenger> instance);

    // Zero to three parameters, each passed on as a std::any.
    template <class... P>
        requires(sizeof...(P) <= 3)
    void Broadcast(uint32_t id, P&&... params) {
        Messenger::Broadcast(id, std::any(std::forward<P>(params))...);
    }
    template <class... P>
        requires(sizeof...(P) <= 3)
    void BroadcastSync(uint32_t id, P&&... params) {
        Messenger::BroadcastSync(id, std::any(std::forward<P>(params))...);
    }
    template <class... P>
        requires(sizeof...(P) <= 3)
    void BroadcastAsync(uint32_t id, P&&... params) {
        Messenger::BroadcastAsync(id, std::any(std::forward<P>(params))...);
    }

    void AddListener(uint32_t id, const Callback<>& handler) { Messenger::AddListener(id, handler); }
    void AddListener1(uint32_t id, MsgCallback1 callback);
    void AddListener2(uint32_t id, MsgCallback2 callback);
    void AddListener3(uint32_t id, MsgCallback3 callback);

private:
    inline static std::shared_ptr<Lua2csMessenger> instance_;
};

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
