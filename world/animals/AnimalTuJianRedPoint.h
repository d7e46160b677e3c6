#pragma once
// The red point on the animal tab's button: shown while a magical animal has gathered enough
// fragments to be unlocked and is still locked. Re-evaluated when the tab panel closes.
#include "engine/core/Behaviour.h"
#include "game/data/ModRedpoint.h"

namespace UI {

class AnimalTuJianRedPoint : public engine::Behaviour, public IRedPoint {
public:
    // Fragments at which the point shows (one more than the pop-up asks).
    static constexpr int32_t kPointCount = 11;

    // True when some magical animal's saved state is locked with at least 11 fragments.
    static bool IsThereHasItemCanUnlock();
    void Refresh() override;

    // Hides itself and registers as the provider of its point type.
    void Awake() override;
};

}  // namespace UI
