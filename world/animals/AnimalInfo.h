#pragma once
// One animal kind of a land as the lands module keeps it: its table row and how many the player
// owns. Buying one for coins and granting one for free happen here, as does the rule of how many
// animals a land can take.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/OperateState.h"
#include "game/lands/AnimalData.h"
#include "json/JToken.h"

namespace UI {

class AnimalInfo {
public:
    // The saved record {"Amount": n}: 0 when missing; a negative amount is clamped to 0 (logged).
    AnimalInfo(const Plume::Data::Json::JTokenPtr& record, const AnimalData& data);

    AnimalData Data;
    int32_t Amount = 0;

    Plume::Data::Json::JObjectPtr ToJson() const;
    bool IsUnlock(int32_t evolveLevel) const { return evolveLevel >= Data.Limit; }
    bool IsMaxAmount() const { return Amount >= Data.MaxAmount; }
    // The localized name of a kind ("AnimalName_<id>").
    static std::string GetName(int32_t animalId);
    std::string Name() const { return GetName(Data.AnimalID); }

    // Buys one animal at the lands module's price: NotEnough (nothing changed) when the coins do not
    // cover it, else CanDo. The coins, the count, the lands and the new owned record are committed
    // to the store together. Capacity is the caller's check. `new_name` names the animal bought
    // for a replacement (and the first of its kind before the tutorial is done).
    OperateState Buy(bool from_replace, const std::string& new_name);
    // Grants one animal for free: a new owned record, also in the rare list; committed as Buy is.
    void UnLock(bool from_replace);

    // Whether an animal of this kind counts against its land's capacity (some kinds never do).
    static bool CountsAgainstLand(int32_t animalId);
    // The animals of the kinds that count against the land.
    static int32_t OwnedCount(const std::vector<AnimalInfo>& landKinds);
    // Whether this kind can be offered on a land holding `ownedCount` of `capacity` animals: only
    // below the capacity, and a rare kind only below its MaxAmount.
    bool CanOffer(int32_t ownedCount, int32_t capacity) const;
};

}  // namespace UI
