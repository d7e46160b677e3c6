#pragma once
// One technology's column of the "ProduceData" table: the gain at each level and the price of
// reaching it. Row i is level i + 1; every type has the same number of levels.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/data/Item.h"
#include "game/produce/ProduceType.h"
#include "json/JToken.h"

namespace UI {

class ProduceData {
public:
    static constexpr std::string_view GainValStr = "GainVal_";
    static constexpr std::string_view UpTypeStr = "UpType_";
    static constexpr std::string_view UpCostStr = "UpCost_";
    static inline int32_t MaxLevel = 0;

    // Reads the type's three columns from every row; throws TableError for a missing or bad cell, a
    // price that is not a whole amount of coins, love, power or diamonds, or a lowering gain of 1 or
    // more (it would make prices free or pay the player).
    ProduceData(const Plume::Data::Json::JTokenPtr& table, UI::ProduceType type);

    UI::ProduceType type() const { return static_cast<UI::ProduceType>(ProduceType); }
    // The gain at a level: 0 at level 0, the top gain above MaxLevel.
    float GetGainVal(int32_t level) const;
    // The price of going from `level` to level + 1 (the top price from MaxLevel − 1 on).
    Item GetUpCost(int32_t level) const;

    int32_t ProduceType = 0;  // the type's number
    float MaxGain = 0;

private:
    std::vector<float> _gainValArr;
    std::vector<Item> _itemArr;
};

}  // namespace UI
