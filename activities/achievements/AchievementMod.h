#pragma once
// The achievements module on the boot root. Until the achievements come it has none: nothing is
// complete, and counting does nothing.
#include <cstdint>

#include "foundation/modules/BaseMod.h"
#include "game/data/GameEvent.h"

namespace UI {

enum class AchievementType { BuyAnimal = 0, UpProduce = 1, UnlockLand = 2, UpLand = 3, GiftBox = 4, MagicalAnimal = 5, EvolveLand = 6, TakeLove = 7 };

class AchievementMod : public BaseMod<AchievementMod> {
public:
    void Load() override {}
    void Save() override {}

    GameEvent<> AchievementComplete;
    bool ShowRedPoint() const { return false; }
    void AddProgress(AchievementType type, int32_t param) {
        (void)type;
        (void)param;
    }
};

}  // namespace UI
