#pragma once
// Runs the messenger's pump once a frame; its disabling cleans the messenger up.
#include "engine/core/Behaviour.h"

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

class MessengerHelper : public engine::Behaviour {
public:
    void Update() override;
    void OnDisable() override;
    void CleanMessenger();
};

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
