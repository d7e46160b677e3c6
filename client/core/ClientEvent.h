#pragma once
// An event of the client event bus: a process-unique id (1, 2, 3... in construction order, never
// reused, kept across client restarts) and the operations that forward to the live client's event
// module. With no client, every operation does nothing.
#include <any>
#include <optional>
#include <vector>

#include "client/core/Delegate.h"

namespace GameClient {

class ClientEvent;
// The raiser's boxed arguments; nullopt when it passed none at all.
using EventArgs = std::vector<std::any>;
using EventListener = Delegate<const ClientEvent&, const std::optional<EventArgs>&>;

class ClientEvent {
public:
    ClientEvent();
    ClientEvent(const ClientEvent&) = delete;
    ClientEvent& operator=(const ClientEvent&) = delete;

    // The last id handed out.
    static int EvtID;
    const int ID;

    void Register(const EventListener& listener) const;
    void Remove(const EventListener& listener) const;
    void RemoveAll() const;
    // Listeners run synchronously, in registration order, before Trigger returns.
    void Trigger(std::optional<EventArgs> args = EventArgs{}) const;
};

}  // namespace GameClient
