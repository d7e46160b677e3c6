#pragma once
// One animal kind of a land as the lands module keeps it: its table row and how many the player owns.
#include <cstdint>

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
};

}  // namespace UI
