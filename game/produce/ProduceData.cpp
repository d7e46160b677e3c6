/*
 * Loads one produce type's upgrade track from the shared table and answers what a level gains and
 * what the next one costs. Both arrays get one entry per row, in row order, and a bad cell throws
 * before the object exists.
 */
#include "game/produce/ProduceData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/lands/ShippedTable.h"

namespace UI {

ProduceData::ProduceData(const Plume::Data::Json::JTokenPtr& table, UI::ProduceType type)
    : ProduceType(static_cast<int32_t>(type)) {
    const auto rows = TableRows("ProduceData", table);
    const std::string number = std::to_string(static_cast<int>(type));
    // Each type has its own three columns, named by a prefix plus the type's number, so type 2
    // reads those ending in 2.
    const std::string gainColumn = std::string(GainValStr) + number;
    const std::string typeColumn = std::string(UpTypeStr) + number;
    const std::string costColumn = std::string(UpCostStr) + number;
    for (int32_t i = 0; i < rows->Count(); ++i) {
        const TableRow row("ProduceData", i, (*rows)[i]);
        const double gain = row.Number(gainColumn);
        if (gain < 0) row.Fail(gainColumn, "is negative");
        if (IsLoweringType(type) && gain >= 1) row.Fail(gainColumn, "must be below 1 for a price-lowering type");
        const int32_t itemType = row.Int(typeColumn);
        if (itemType < 0 || itemType > static_cast<int32_t>(ItemType::Diamond))
            row.Fail(typeColumn, "must be 0 to 3 (coins, love, power or diamonds)");
        const double amount = row.Number(costColumn);
        // 9.0e15 lies below 2^53, up to which a double holds each whole number exactly, so the
        // cast to int64_t loses nothing.
        if (amount < 0 || amount != std::trunc(amount) || amount > 9.0e15)
            row.Fail(costColumn, "must be a whole amount, not negative");
        _gainValArr.push_back(static_cast<float>(gain));
        _itemArr.push_back(Item(static_cast<ItemType>(itemType), static_cast<int64_t>(amount)));
    }
    // back() needs at least one entry, which TableRows ensures by refusing an empty table.
    MaxGain = _gainValArr.back();
    MaxLevel = rows->Count();
}

float ProduceData::GetGainVal(int32_t level) const {
    if (level <= 0) return 0.0f;
    // Level 1 is row 0. With 5 rows, level 9 is cut to 5 and reads row 4.
    return _gainValArr[static_cast<size_t>(std::min<int32_t>(level, static_cast<int32_t>(_gainValArr.size())) - 1)];
}

Item ProduceData::GetUpCost(int32_t level) const {
    const auto top = static_cast<int32_t>(_itemArr.size()) - 1;
    // Here the level is the index itself, as the cost is for the step above it: level 0 pays row
    // 0, and at the top the last row repeats.
    return _itemArr[static_cast<size_t>(std::clamp<int32_t>(level, 0, top))];
}

}  // namespace UI
