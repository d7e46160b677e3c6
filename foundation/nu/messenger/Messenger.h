#pragma once
// Typed publish and subscribe by message id. Listeners of one id share one handler shape (0 to 3
// parameters); a broadcast's shape is its decayed argument types, with text literals as std::string.
// Broadcast and BroadcastAsync queue the message for the pump, which a "[MessengerHelper]" object
// runs once a frame (messages queued while it runs wait for the next frame); BroadcastSync delivers at
// once and lets a handler's exception reach its caller. A broadcast that finds no listener of its shape
// does nothing. Each queued message is delivered once, to the handlers the id had when it was
// broadcast, as long as the id still has listeners then; a throwing handler is logged and the pump
// goes on with the next message.
//
// The kit's state is made on first use with its helper object; the helper goes with its scene (its
// disabling runs Cleanup) and the next listener or broadcast makes another. Main thread only.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/halden/TypeRef.h"
#include "foundation/nu/messenger/AsyncMsgInfo.h"
#include "foundation/nu/messenger/Callback.h"
#include "foundation/nu/messenger/MessageId.h"

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

class MessengerHelper;

namespace detail {
template <class P>
struct ShapeOf {
    using type = std::decay_t<P>;
};
template <class P>
    requires std::is_same_v<std::decay_t<P>, const char*> || std::is_same_v<std::decay_t<P>, char*>
struct ShapeOf<P> {
    using type = std::string;
};
template <class P>
using ShapeOfT = typename ShapeOf<P>::type;
}  // namespace detail

class Messenger {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Raises ListenerException when the id's listeners have another shape.
    template <class... Args>
    static void AddListener(uint32_t id, const Callback<Args...>& handler) {
        State& s = Use();
        Entry& entry = OnListenerAdding<Args...>(s, id);
        auto list = std::make_shared<Handlers<Args...>>();
        if (entry.handlers) *list = *Typed<Args...>(entry);
        list->push_back(handler);
        entry.shape = typeid(Callback<Args...>);
        entry.shapeName = ShapeName<Args...>();
        entry.handlers = std::move(list);
    }
    template <class... Args>
    static void AddListener(MessageId id, const Callback<Args...>& handler) {
        AddListener(static_cast<uint32_t>(id), handler);
    }

    // Removes the handler's last occurrence; the id goes when no handler remains.
    template <class... Args>
    static void RemoveListener(uint32_t id, const Callback<Args...>& handler) {
        State& s = Tables();
        Entry* entry = OnListenerRemoving<Args...>(s, id);
        if (!entry) return;
        auto list = std::make_shared<Handlers<Args...>>(*Typed<Args...>(*entry));
        for (size_t i = list->size(); i-- > 0;) {
            if ((*list)[i].SameAs(handler)) {
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        if (list->empty()) {
            Remove(id);
        } else {
            entry->handlers = std::move(list);
        }
    }
    template <class... Args>
    static void RemoveListener(MessageId id, const Callback<Args...>& handler) {
        RemoveListener(static_cast<uint32_t>(id), handler);
    }

    template <class... P>
    static void Broadcast(uint32_t id, P&&... params) {
        DoBroadcast<detail::ShapeOfT<P>...>(id, true, std::forward<P>(params)...);
    }
    template <class... P>
    static void Broadcast(MessageId id, P&&... params) {
        Broadcast(static_cast<uint32_t>(id), std::forward<P>(params)...);
    }
    template <class... P>
    static void BroadcastAsync(uint32_t id, P&&... params) {
        DoBroadcast<detail::ShapeOfT<P>...>(id, true, std::forward<P>(params)...);
    }
    template <class... P>
    static void BroadcastAsync(MessageId id, P&&... params) {
        BroadcastAsync(static_cast<uint32_t>(id), std::forward<P>(params)...);
    }
    template <class... P>
    static void BroadcastSync(uint32_t id, P&&... params) {
        DoBroadcast<detail::ShapeOfT<P>...>(id, false, std::forward<P>(params)...);
    }
    template <class... P>
    static void BroadcastSync(MessageId id, P&&... params) {
        BroadcastSync(static_cast<uint32_t>(id), std::forward<P>(params)...);
    }

    // Ids that Cleanup keeps (for good: nothing unmarks one).
    static void MarkAsPermanent(uint32_t id);
    static void MarkAsPermanent(MessageId id) { MarkAsPermanent(static_cast<uint32_t>(id)); }
    // Removes every id that is not permanent, with its queued messages.
    static void Cleanup();
    // Drops the id's queued messages and its listeners.
    static void Remove(uint32_t id);
    static void Remove(MessageId id) { Remove(static_cast<uint32_t>(id)); }
    // Delivers the messages queued before it began.
    static void Update();

    static BroadcastException CreateBroadcastSignatureException(uint32_t id);

    // For tests and diagnostics.
    static bool HasListeners(uint32_t id);
    static size_t QueuedCount();
    static MessengerHelper* Helper();

private:
    struct Entry {
        std::type_index shape = typeid(void);
        std::string shapeName;
        std::shared_ptr<const void> handlers;  // a Handlers<...> of `shape`; null: no handler
    };
    struct State {
        engine::Ref<MessengerHelper> messengerHelper;
        std::unordered_map<uint32_t, Entry> m_eventListenTable;
        std::vector<uint32_t> permanentMessages;
        std::vector<std::unique_ptr<AsyncMsgInfoBase>> m_eventTypeAsyncList;
        std::vector<std::unique_ptr<AsyncMsgInfoBase>> m_eventForUpdate;
        std::unordered_map<uint32_t, std::unique_ptr<AsyncMsgInfoBase>> m_eventTypeList_Pool;
    };

    // The tables, and the helper object made again when it is gone.
    static State& Use();
    static State& Tables();

    template <class... Args>
    static std::string ShapeName() {
        return Halden::TypeRef::Of<Callback<Args...>>().FullName();
    }
    template <class... Args>
    static std::shared_ptr<const Handlers<Args...>> Typed(const Entry& entry) {
        return std::static_pointer_cast<const Handlers<Args...>>(entry.handlers);
    }

    template <class... Args>
    static Entry& OnListenerAdding(State& s, uint32_t id) {
        Entry& entry = s.m_eventListenTable[id];
        if (entry.handlers && entry.shape != typeid(Callback<Args...>)) {
            throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                                    std::to_string(id) + ". Current listeners have type " + entry.shapeName +
                                    " and listener being added has type " + ShapeName<Args...>());
        }
        return entry;
    }
    // The entry to change, or null when the id has none.
    template <class... Args>
    static Entry* OnListenerRemoving(State& s, uint32_t id) {
        auto it = s.m_eventListenTable.find(id);
        if (it == s.m_eventListenTable.end()) return nullptr;
        Entry& entry = it->second;
        if (!entry.handlers) {
            throw ListenerException("Attempting to remove listener with for event type \"" + std::to_string(id) +
                                    "\" but current listener is null.");
        }
        if (entry.shape != typeid(Callback<Args...>)) {
            throw ListenerException("Attempting to remove listener with inconsistent signature for event type " +
                                    std::to_string(id) + ". Current listeners have type " + entry.shapeName +
                                    " and listener being removed has type " + ShapeName<Args...>());
        }
        return &entry;
    }
    static void OnBroadcasting(uint32_t /*id*/, bool /*async*/) {}

    template <class... Args, class... P>
    static void DoBroadcast(uint32_t id, bool async, P&&... params) {
        if constexpr (sizeof...(Args) > 0) OnBroadcasting(id, async);
        State& s = Use();
        std::unique_ptr<AsyncMsgInfoBase> record = GetMsgInfo<Args...>(s, id, std::forward<P>(params)...);
        if (!record) return;
        if (async) {
            s.m_eventTypeAsyncList.push_back(std::move(record));
            return;
        }
        record->Execute();
        AddToPool(std::move(record));
    }

    // The record for a broadcast, or null when the id has no listener of this shape.
    template <class... Args, class... P>
    static std::unique_ptr<AsyncMsgInfoBase> GetMsgInfo(State& s, uint32_t id, P&&... params) {
        auto it = s.m_eventListenTable.find(id);
        if (it == s.m_eventListenTable.end() || !it->second.handlers) return nullptr;
        if (it->second.shape != typeid(Callback<Args...>)) return nullptr;
        std::unique_ptr<AsyncMsgInfoBase> spare = GetFromPool(id);
        std::unique_ptr<AsyncMsgInfo<Args...>> record;
        if (spare && spare->Shape() == typeid(Callback<Args...>)) {
            record.reset(static_cast<AsyncMsgInfo<Args...>*>(spare.release()));
        } else {
            record = std::make_unique<AsyncMsgInfo<Args...>>();
            record->eventType = id;
        }
        record->SetParam(Typed<Args...>(it->second), Args(std::forward<P>(params))...);
        return record;
    }
    static std::unique_ptr<AsyncMsgInfoBase> GetFromPool(uint32_t id);
    // Keeps one spare record per id.
    static void AddToPool(std::unique_ptr<AsyncMsgInfoBase> record);
    static void DoProcessCallbacks(std::vector<std::unique_ptr<AsyncMsgInfoBase>>& records);
};

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
