#pragma once
// The listeners of the client event bus, by event id. Lives and dies with the client.
#include <unordered_map>

#include "client/core/BaseModule.h"
#include "client/core/ClientEvent.h"

namespace GameClient {

class EventModule final : public BaseModule {
public:
    void Init(std::function<void()> done) override { done(); }

    void Register(const ClientEvent& evt, const EventListener& listener);
    // Takes away the last occurrence of listener; the entry stays even when nothing is left.
    void Remove(const ClientEvent& evt, const EventListener& listener);
    void RemoveAll(const ClientEvent& evt);
    void RemoveAll();
    // A listener that throws is logged; the listeners after it do not run and the raiser goes on.
    void Trigger(const ClientEvent& evt, const std::optional<EventArgs>& args);

    using Listeners = Multicast<const ClientEvent&, const std::optional<EventArgs>&>;
    const std::unordered_map<int, Listeners>& evtMap() const { return evtMap_; }

private:
    std::unordered_map<int, Listeners> evtMap_;
};

}  // namespace GameClient
