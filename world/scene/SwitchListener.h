#pragma once
// What the day-night and weather controllers listen to: their settings switch (an event carrying
// the switch's new value) and the changes of the remote configuration. Stop removes both; the
// configuration's only while the client is still there.
#include <functional>
#include <memory>
#include <optional>

#include "client/core/ClientEvent.h"
#include "client/core/Delegate.h"

namespace GameClient {
class ClientConfig;
}

namespace UI {

class SwitchListener {
public:
    // The client's remote configuration; null without a client.
    static std::shared_ptr<GameClient::ClientConfig> Config();

    // onSwitch gets the event's bool, none when it carries none.
    void Listen(const GameClient::ClientEvent& event, std::function<void(std::optional<bool>)> onSwitch,
                std::function<void()> onConfig);
    void Stop();

private:
    const GameClient::ClientEvent* event_ = nullptr;
    GameClient::EventListener switchListener_;
    GameClient::Delegate<> configListener_;
    bool configListening_ = false;
};

}  // namespace UI
