#pragma once
// The phone's back key (Escape here): saves every data module, flushes the store, and asks the
// host to quit. Placed by the scene; acts only while the game runs inside a host.
#include "engine/core/Behaviour.h"

namespace GameClient {

class NativeBackPress final : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace GameClient
