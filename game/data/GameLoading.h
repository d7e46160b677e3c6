#pragma once
// Whether the game scene is up: the loading panel of the boot sets it and raises the event; the data
// modules below the boot listen to it here, so they need not know the panel.
#include "engine/ui/UIEvent.h"

namespace UI {

struct GameLoading {
    // Raised once per boot when the game scene is up and the main board shown, to the listeners in
    // the order they subscribed. A listener added later is not called for that boot.
    static inline engine::UIEvent<> Done;
    // Set by the first boot that reaches the game scene; stays set for the life of the process, also
    // across a restart.
    static inline bool isDone = false;
};

}  // namespace UI
