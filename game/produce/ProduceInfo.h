#pragma once
// A technology's level and what it gives and costs at that level.
#include <cstdint>
#include <string>

#include "game/data/Item.h"
#include "game/data/OperateState.h"
#include "game/produce/ProduceData.h"
#include "json/JToken.h"

namespace UI {

class ProduceInfo {
public:
    // The saved record {"Level": n}; a missing record or key is level 0, and a level outside
    // 0 .. MaxLevel is clamped (logged once).
    ProduceInfo(const Plume::Data::Json::JTokenPtr& record, ProduceData data);

    ProduceData Data;
    int32_t Level = 0;

    float GetGain() const { return Data.GetGainVal(Level); }
    Item UpCost() const { return Data.GetUpCost(Level); }
    bool IsMaxLevel() const { return Level >= ProduceData::MaxLevel; }
    // Pays UpCost and raises the level: Max at the top, NotEnough when the item falls short.
    OperateState Upgrade();

    std::string Des() const { return GetDes(Data.type()); }
    static std::string GetDes(UI::ProduceType type);
    // "ProduceGainDes_{type}" with the top gain and the current gain as whole percentages.
    std::string GainDes() const;
    Plume::Data::Json::JObjectPtr ToJson() const;
};

}  // namespace UI
