#pragma once
// A small typed broadcast keyed by EventDefine. Each key has one listener type, set by its first
// listener and enforced afterwards; listeners run in the order they were added. Misuse (a listener
// or broadcast of another type, removing what is not there) throws EventCenterError and leaves the
// table as it was.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "foundation/events/CallBack.h"
#include "foundation/events/EventDefine.h"

class EventCenterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventCenter {
public:
    template <class... Args>
    static void AddListener(EventDefine eventType, CallBack<Args...> callBack);
    template <class... Args>
    static void RemoveListener(EventDefine eventType, const CallBack<Args...>& callBack);
    // Calls every listener of eventType when they take exactly these argument types; nothing when
    // the key has no listener.
    template <class... Args>
    static void Broadcast(EventDefine eventType, Args... args);

    // Whether eventType has listeners; for tests and diagnostics.
    static bool HasListeners(EventDefine eventType);
    // Forgets every listener; for tests.
    static void Clear();

    // The readable name of a listener type ("CallBack<int>").
    static std::string TypeName(const std::type_info& type);

private:
    struct Entry {
        virtual ~Entry() = default;
        virtual const std::type_info& type() const = 0;
        virtual bool empty() const = 0;
    };
    template <class... Args>
    struct EntryOf final : Entry {
        std::vector<CallBack<Args...>> listeners;
        const std::type_info& type() const override { return typeid(CallBack<Args...>); }
        bool empty() const override { return listeners.empty(); }
    };
    using Table = std::map<EventDefine, std::unique_ptr<Entry>>;
    static Table& table();
    [[noreturn]] static void Fail(const char* pattern, EventDefine event, const std::type_info* held,
                                  const std::type_info* given);
};

template <class... Args>
void EventCenter::AddListener(EventDefine eventType, CallBack<Args...> callBack) {
    static_assert(sizeof...(Args) <= 5, "listeners take at most five arguments");
    Table& t = table();
    auto it = t.find(eventType);
    if (it != t.end() && it->second && it->second->type() != typeid(CallBack<Args...>)) {
        Fail("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}", eventType,
             &it->second->type(), &typeid(CallBack<Args...>));
    }
    if (it == t.end()) it = t.emplace(eventType, nullptr).first;
    if (!it->second) it->second = std::make_unique<EntryOf<Args...>>();
    static_cast<EntryOf<Args...>&>(*it->second).listeners.push_back(std::move(callBack));
}

template <class... Args>
void EventCenter::RemoveListener(EventDefine eventType, const CallBack<Args...>& callBack) {
    Table& t = table();
    auto it = t.find(eventType);
    if (it == t.end()) Fail("移除监听错误：没有事件码{0}", eventType, nullptr, nullptr);
    if (!it->second || it->second->empty()) Fail("移除监听错误：事件{0}没有对应的委托", eventType, nullptr, nullptr);
    if (it->second->type() != typeid(CallBack<Args...>)) {
        Fail("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}", eventType,
             &it->second->type(), &typeid(CallBack<Args...>));
    }
    auto& listeners = static_cast<EntryOf<Args...>&>(*it->second).listeners;
    for (auto l = listeners.rbegin(); l != listeners.rend(); ++l) {
        if (l->SameAs(callBack)) {
            listeners.erase(std::next(l).base());
            break;
        }
    }
    if (listeners.empty()) t.erase(it);
}

template <class... Args>
void EventCenter::Broadcast(EventDefine eventType, Args... args) {
    static_assert(sizeof...(Args) <= 5, "listeners take at most five arguments");
    Table& t = table();
    auto it = t.find(eventType);
    if (it == t.end()) return;
    if (!it->second || it->second->type() != typeid(CallBack<Args...>)) {
        Fail("广播事件错误：事件{0}对应委托具有不同的类型", eventType, nullptr, nullptr);
    }
    // A listener that adds or removes listeners changes the next broadcast, not this one.
    const std::vector<CallBack<Args...>> listeners = static_cast<EntryOf<Args...>&>(*it->second).listeners;
    for (const auto& listener : listeners) listener(args...);
}
