#pragma once
// The phone's back key (Escape here): saves every data module, flushes the store, and asks the
// host to quit, unless the press closed a dialog (a dialog's back button took it when the key went
// down). Placed by the scene; acts only while the game runs inside a host.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace GameClient {

class NativeBackPress final : public engine::Behaviour {
public:
    // After every Update, so the back buttons have seen the key going down in this frame.
    void LateUpdate() override;

private:
    uint64_t downStep_ = UINT64_MAX;  // the input step in which the key last went down
};

}  // namespace GameClient
