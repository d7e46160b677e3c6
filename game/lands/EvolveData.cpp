/*
 * Loads one land's two columns of the evolve table into arrays indexed by level minus one, which
 * the getters read with out-of-range levels clamped.
 */
#include "game/lands/EvolveData.h"

#include <algorithm>
#include <string>

#include "game/lands/ShippedTable.h"

namespace UI {

EvolveData::EvolveData(const Plume::Data::Json::JTokenPtr& evolveTable, int32_t landId) {
    const auto rows = TableRows("LandEvolve", evolveTable);
    const std::string cost = std::string(CostStr) + std::to_string(landId);
    const std::string factor = std::string(EarningPStr) + std::to_string(landId);
    double product = 1.0;
    for (int32_t i = 0; i < rows->Count(); ++i) {
        const TableRow row("LandEvolve", i, (*rows)[i]);
        const double love = row.TextNumber(cost);
        if (love < 0) row.Fail(cost, "is negative");
        const double p = row.Number(factor);
        if (p <= 0) row.Fail(factor, "must be above 0");
        // Factors of 2, 3 and 2 are stored as 2, 6 and 12.
        product *= p;
        _evolveCostArr.push_back(love);
        _earningPArr.push_back(product);
    }
    MaxLevel = rows->Count();
}

double EvolveData::GetEvolveCost(int32_t evolveLevel) const {
    if (_evolveCostArr.empty()) return 0;
    // With 5 rows, level 0 reads index 0 and level 9 reads index 4.
    const auto index = std::clamp<int32_t>(evolveLevel, 1, static_cast<int32_t>(_evolveCostArr.size())) - 1;
    return _evolveCostArr[static_cast<size_t>(index)];
}

double EvolveData::GetEarningP(int32_t evolveLevel) const {
    // Level 0 has to give 1.0, since LandInfo::EvolveRate divides by the factor of the level
    // below.
    if (evolveLevel < 1 || _earningPArr.empty()) return 1.0;
    const auto index = std::min<int32_t>(evolveLevel, static_cast<int32_t>(_earningPArr.size())) - 1;
    return _earningPArr[static_cast<size_t>(index)];
}

}  // namespace UI
