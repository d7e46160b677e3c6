/*
 * Keeps the listener tables, the queue of delayed messages and a pool of used records in one
 * shared State. Update moves the queue into a private batch and DoProcessCallbacks executes it in
 * order, then hands each delivered record to the pool for GetFromPool to give out again. Remove
 * drops an id's listeners together with its queued records, and Cleanup does so for every id not
 * marked permanent.
 */
#include "foundation/nu/messenger/Messenger.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "foundation/nu/messenger/MessengerHelper.h"

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

Messenger::State& Messenger::Tables() {
    // A function-local static is built on the first call, so the tables exist even for code that
    // runs during static initialization.
    static State state;
    return state;
}

Messenger::State& Messenger::Use() {
    State& s = Tables();
    if (!s.messengerHelper) {
        engine::GameObject* go = engine::GameObject::Create("[MessengerHelper]");
        s.messengerHelper = go->AddComponent<MessengerHelper>();
    }
    return s;
}

// Marking an id twice is harmless, since Cleanup only looks for its presence.
void Messenger::MarkAsPermanent(uint32_t id) { Tables().permanentMessages.push_back(id); }

void Messenger::Cleanup() {
    State& s = Tables();
    // Ids are collected first because Remove erases from the table this loop walks.
    std::vector<uint32_t> doomed;
    for (const auto& [id, entry] : s.m_eventListenTable) {
        if (std::find(s.permanentMessages.begin(), s.permanentMessages.end(), id) == s.permanentMessages.end()) {
            doomed.push_back(id);
        }
    }
    for (uint32_t id : doomed) Remove(id);
}

void Messenger::Remove(uint32_t id) {
    State& s = Tables();
    auto& queue = s.m_eventTypeAsyncList;
    queue.erase(std::remove_if(queue.begin(), queue.end(), [id](const auto& r) { return r->eventType == id; }),
                queue.end());
    s.m_eventListenTable.erase(id);
}

void Messenger::Update() {
    State& s = Tables();
    // Moving leaves null pointers in the queue, so it is cleared straight after. Records queued
    // while the batch is delivered wait for a later Update.
    for (auto& record : s.m_eventTypeAsyncList) s.m_eventForUpdate.push_back(std::move(record));
    s.m_eventTypeAsyncList.clear();
    // Taken out of the working list, so a nested pump cannot deliver them a second time.
    std::vector<std::unique_ptr<AsyncMsgInfoBase>> batch;
    batch.swap(s.m_eventForUpdate);
    DoProcessCallbacks(batch);
}

void Messenger::DoProcessCallbacks(std::vector<std::unique_ptr<AsyncMsgInfoBase>>& records) {
    State& s = Tables();
    for (auto& record : records) {
        // A handler earlier in the batch may have removed this id, and Remove cannot reach records
        // already taken out of the queue. A skipped record is not pooled; the final clear frees
        // it.
        if (!s.m_eventListenTable.count(record->eventType)) continue;  // the id lost its listeners
        // A throwing handler ends delivery of its own record only; the remaining records still go
        // out.
        try {
            record->Execute();
        } catch (const std::exception& e) {
            engine::Log::Error("[Messenger] a listener of message " + std::to_string(record->eventType) +
                               " failed: " + e.what());
        } catch (...) {
            engine::Log::Error("[Messenger] a listener of message " + std::to_string(record->eventType) + " failed");
        }
        AddToPool(std::move(record));
    }
    records.clear();
}

std::unique_ptr<AsyncMsgInfoBase> Messenger::GetFromPool(uint32_t id) {
    State& s = Tables();
    auto it = s.m_eventTypeList_Pool.find(id);
    if (it == s.m_eventTypeList_Pool.end()) return nullptr;
    // Ownership is moved out before the entry is erased, which would otherwise delete the record.
    std::unique_ptr<AsyncMsgInfoBase> record = std::move(it->second);
    s.m_eventTypeList_Pool.erase(it);
    return record;
}

void Messenger::AddToPool(std::unique_ptr<AsyncMsgInfoBase> record) {
    if (!record) return;
    State& s = Tables();
    // The pool holds at most one record per id. When the id is taken, try_emplace leaves the
    // argument unmoved and the record is freed on return.
    s.m_eventTypeList_Pool.try_emplace(record->eventType, std::move(record));
}

Messenger::BroadcastException Messenger::CreateBroadcastSignatureException(uint32_t id) {
    return BroadcastException("Broadcasting message \"" + std::to_string(id) +
                              "\" but listeners have a different signature than the broadcaster.");
}

bool Messenger::HasListeners(uint32_t id) {
    State& s = Tables();
    auto it = s.m_eventListenTable.find(id);
    // An entry may exist with a null handler list, which counts as having no listeners.
    return it != s.m_eventListenTable.end() && it->second.handlers;
}

size_t Messenger::QueuedCount() { return Tables().m_eventTypeAsyncList.size(); }

MessengerHelper* Messenger::Helper() { return Tables().messengerHelper.get(); }

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
