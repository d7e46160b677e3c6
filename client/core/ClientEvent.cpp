/*
 * Gives each event a number and forwards its calls to the current client's event module. The
 * module is looked up per call, so events can outlive a client; before Client::Init adds it, calls
 * do nothing.
 */
#include "client/core/ClientEvent.h"

#include "client/core/Client.h"
#include "client/core/EventModule.h"

namespace GameClient {
namespace {

EventModule* LiveBus() {
    Client* client = Client::Ins();
    return client ? client->Event.get() : nullptr;
}

}  // namespace

// Constant-initialised, so events defined as globals in other files can already count from it.
int ClientEvent::EvtID = 0;

ClientEvent::ClientEvent() : ID(++EvtID) {}

void ClientEvent::Register(const EventListener& listener) const {
    if (EventModule* bus = LiveBus()) bus->Register(*this, listener);
}

void ClientEvent::Remove(const EventListener& listener) const {
    if (EventModule* bus = LiveBus()) bus->Remove(*this, listener);
}

void ClientEvent::RemoveAll() const {
    if (EventModule* bus = LiveBus()) bus->RemoveAll(*this);
}

void ClientEvent::Trigger(std::optional<EventArgs> args) const {
    if (EventModule* bus = LiveBus()) bus->Trigger(*this, args);
}

}  // namespace GameClient
