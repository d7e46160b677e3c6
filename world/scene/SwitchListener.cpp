/*
 * Holds one pair of registrations, the switch event and the configuration's change delegate, which
 * Listen makes and Stop undoes. The listener objects are kept as members because removal needs the
 * same ones that were registered.
 */
#include "world/scene/SwitchListener.h"

#include <any>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"

namespace UI {

std::shared_ptr<GameClient::ClientConfig> SwitchListener::Config() {
    GameClient::Client* client = GameClient::Client::Ins();
    return client ? client->Config : nullptr;
}

void SwitchListener::Listen(const GameClient::ClientEvent& event, std::function<void(std::optional<bool>)> onSwitch,
                            std::function<void()> onConfig) {
    // Dropping the earlier pair first keeps a repeated Listen from leaving the old callbacks
    // registered.
    Stop();
    switchListener_ = GameClient::EventListener(
        [onSwitch = std::move(onSwitch)](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
            std::optional<bool> on;
            if (args && !args->empty())
                if (const bool* b = std::any_cast<bool>(&args->front())) on = *b;
            onSwitch(on);
        });
    event.Register(switchListener_);
    // Only the address is kept, so the event must outlive the listening.
    event_ = &event;
    if (auto config = Config()) {
        configListener_ = GameClient::Delegate<>(std::move(onConfig));
        config->AddOnChange(configListener_);
        configListening_ = true;
    }
}

void SwitchListener::Stop() {
    if (event_) event_->Remove(switchListener_);
    event_ = nullptr;
    if (configListening_) {
        if (auto config = Config()) config->RemoveOnChange(configListener_);
        configListening_ = false;
    }
}

}  // namespace UI
