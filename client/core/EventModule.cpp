/*
 * Keeps one immutable listener list per event id and runs it when the event is triggered. Register
 * and Remove swap the map's list for a new one, while Trigger works on the list it took at the
 * start, so a listener may change the map in mid-dispatch. Exceptions thrown by listeners end
 * here, in the log.
 */
#include "client/core/EventModule.h"

#include <string>

#include "engine/services/Log.h"

namespace GameClient {

void EventModule::Register(const ClientEvent& evt, const EventListener& listener) {
    auto it = evtMap_.find(evt.ID);
    if (it == evtMap_.end())
        evtMap_.emplace(evt.ID, Listeners().Plus(listener));
    else
        it->second = it->second.Plus(listener);
}

void EventModule::Remove(const ClientEvent& evt, const EventListener& listener) {
    auto it = evtMap_.find(evt.ID);
    if (it != evtMap_.end()) it->second = it->second.Minus(listener);
}

void EventModule::RemoveAll(const ClientEvent& evt) { evtMap_.erase(evt.ID); }

void EventModule::RemoveAll() { evtMap_.clear(); }

void EventModule::Trigger(const ClientEvent& evt, const std::optional<EventArgs>& args) {
    auto it = evtMap_.find(evt.ID);
    if (it == evtMap_.end() || it->second.empty()) return;
    // A copy: listeners may register and remove while this dispatch runs.
    const Listeners listeners = it->second;
    // The order of the handlers matters: bad_any_cast derives from std::exception, so the general
    // handler would take it if it came first.
    try {
        listeners.Invoke(evt, args);
    } catch (const std::bad_any_cast& e) {
        engine::Log::Error("ClientEvent " + std::to_string(evt.ID) + ": a listener read an argument of another type (" +
                           e.what() + ")");
    } catch (const std::exception& e) {
        engine::Log::Error("ClientEvent " + std::to_string(evt.ID) + ": a listener failed: " + e.what());
    } catch (...) {
        engine::Log::Error("ClientEvent " + std::to_string(evt.ID) + ": a listener failed");
    }
}

}  // namespace GameClient
