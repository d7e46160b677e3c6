/*
 * Keeps a list of event registrations so the owner can drop them together. Add wraps the handler,
 * registers it and remembers the event with its listener; Clear, also run by the destructor,
 * removes those pairs again.
 */
#pragma once
// The client events a screen listens to while it is shown or enabled, removed all at once.
#include <functional>
#include <utility>
#include <vector>

#include "client/core/ClientEvent.h"

namespace UI {

class KeepListeners {
public:
    using Handler = std::function<void(const std::optional<GameClient::EventArgs>&)>;
    KeepListeners() = default;
    // A copy would hold the same registrations and remove them a second time.
    KeepListeners(const KeepListeners&) = delete;
    KeepListeners& operator=(const KeepListeners&) = delete;
    ~KeepListeners() { Clear(); }

    void Add(const GameClient::ClientEvent& event, Handler handler) {
        GameClient::EventListener listener(
            [handler = std::move(handler)](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
                handler(args);
            });
        event.Register(listener);
        // Only the event's address is kept, so the event has to stay alive until the next Clear.
        listeners_.emplace_back(&event, listener);
    }
    void Clear() {
        for (auto& [event, listener] : listeners_) event->Remove(listener);
        listeners_.clear();
    }
    bool empty() const { return listeners_.empty(); }

private:
    std::vector<std::pair<const GameClient::ClientEvent*, GameClient::EventListener>> listeners_;
};

}  // namespace UI
