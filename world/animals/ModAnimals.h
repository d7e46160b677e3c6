#pragma once
// The animals' data module. So far it keeps the interaction power that the close-up board spends and
// answers the buffs the economy reads; the owned animals, their records and the magical animals join
// it with the world.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/modules/BaseMod.h"
#include "foundation/modules/ESFloat.h"

namespace UI {

enum class MAnimalBuffType : int {
    AllLandIncomeUp = 1,
    AdTicketGetTime = 2,
    CoinBoxUp = 3,
    LoveBoxUp = 4,
    DiamondOutout = 5,
    AllAnimalLoveUp = 6,
};

class ModAnimals : public BaseMod<ModAnimals> {
public:
    static constexpr float kMaxPower = 100.0f;

    void Load() override;
    void Save() override {}

    // The interaction power, 0 to 100 (100 before Load).
    float PowerValue() const;
    // Stores the value clamped: above 100 becomes 100, 0 or below becomes 0.
    void SetPowerValue(float value);
    void AddPower(int addV) { SetPowerValue(PowerValue() + static_cast<float>(addV)); }

    // Pays the daily diamonds of the unlocked diamond animals; there are none yet.
    void CheckDiamondAnimal() {}
    // The love factor of the owned animals' likability; 1 while none are kept here.
    float GetAllAnimalBuff() const { return allAnimalBuff; }
    // The summed buff of the unlocked magical animals of a buff type; 0 while none are kept here.
    int32_t GetCurUnlockMagicalAnimBuff(int type) const {
        (void)type;
        return magicalAnimBuff;
    }

    // The owned animals, which join this module with the world: none yet.
    const std::vector<std::any>& Own_Animals() const { return ownAnimals_; }
    // Whether an animal can be bought; no red point before the animals live here.
    bool IsShowRedPointForAnimal() const { return false; }
    // The answers above until the animals live here; tests may set them.
    float allAnimalBuff = 1.0f;
    int32_t magicalAnimBuff = 0;

private:
    std::vector<std::any> ownAnimals_;
    std::unique_ptr<GameScript::Util::Core::ESFloat> powerValue_;
};

}  // namespace UI
