/*
 * Passes the host's answers and events, which arrive as text, to listeners as parsed objects.
 * WrapCallback trades a listener for an id to send along with a request; OnCallback finds the
 * listener by that id, removes it and runs it a frame later as a routine of the client. Named
 * events take another path: their listeners stay registered and run inside OnEvent itself.
 */
#include "client/native/NativeDelegate.h"

#include "client/core/Client.h"
#include "engine/core/Routine.h"
#include "engine/services/Log.h"

namespace GameClient {
namespace {

namespace Json = Plume::Data::Json;

Json::JObjectPtr ParseObject(std::string_view content) { return Json::JObject::OptParse(content, nullptr); }

// Both parameters are taken by value: the coroutine outlives the call that starts it, and
// references would dangle by the next frame.
engine::Routine CallNextFrame(NativeListener listener, Json::JObjectPtr answer) {
    co_await engine::NextFrame();
    listener(answer);
}

}  // namespace

void NativeDelegate::RegisterEvent(std::string_view name, const NativeListener& listener) {
    auto it = evtList_.find(name);
    if (it == evtList_.end())
        evtList_.emplace(std::string(name), Multicast<const Json::JObjectPtr&>().Plus(listener));
    else
        it->second = it->second.Plus(listener);
}

void NativeDelegate::RemoveEvent(std::string_view name, const NativeListener& listener) {
    auto it = evtList_.find(name);
    if (it != evtList_.end()) it->second = it->second.Minus(listener);
}

int NativeDelegate::WrapCallback(const NativeListener& listener) {
    if (!listener) return -1;
    const int id = ++cbID_;
    cbList_[id] = listener;
    return id;
}

void NativeDelegate::OnCallback(int id, std::string_view content) {
    auto it = cbList_.find(id);
    if (it == cbList_.end()) return;
    NativeListener listener = it->second;
    cbList_.erase(it);
    Client* client = Client::Ins();
    if (!client) return;
    client->StartRoutine(CallNextFrame(listener, ParseObject(content)));
}

void NativeDelegate::OnEvent(std::string_view name, std::string_view content) {
    auto it = evtList_.find(name);
    if (it == evtList_.end() || it->second.empty()) return;
    const auto listeners = it->second;
    listeners.Invoke(ParseObject(content));
}

}  // namespace GameClient
