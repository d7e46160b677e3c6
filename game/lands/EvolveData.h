#pragma once
// A land's evolve table: the love cost of leaving each evolve level and the running product of the
// earning factors up to it. Every land's table has the rows of "LandEvolve", so MaxLevel is shared.
#include <cstdint>
#include <string_view>
#include <vector>

#include "json/JToken.h"

namespace UI {

class EvolveData {
public:
    static constexpr std::string_view CostStr = "Land_Cost_";
    static constexpr std::string_view EarningPStr = "Land_EarningP_";
    // The number of evolve levels (rows of "LandEvolve").
    static inline int32_t MaxLevel = 0;

    // Reads the land's two columns from every row; throws TableError for a missing or bad cell.
    EvolveData(const Plume::Data::Json::JTokenPtr& evolveTable, int32_t landId);

    // The love of evolving away from level e (1 .. MaxLevel).
    double GetEvolveCost(int32_t evolveLevel) const;
    // The cumulative earning factor of level e: 1 below level 1, the top factor above MaxLevel.
    double GetEarningP(int32_t evolveLevel) const;

private:
    std::vector<double> _evolveCostArr;
    std::vector<double> _earningPArr;
};

}  // namespace UI
