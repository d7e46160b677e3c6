#pragma once
// A land's table row and the numbers derived from it: the unlock price, the coins of the next
// upgrade, the love of the next evolve, the coins of one payout now, after the next upgrade and after
// the next evolve, and the map pieces that levels and evolve levels reveal.
//
// The exponentials and table products are computed by SetData only; Earning is a few
// multiplications, since the payout tick and every income formula call it.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/BigInteger.h"
#include "game/lands/EvolveData.h"
#include "game/lands/LandPiece.h"
#include "json/JToken.h"

namespace UI {

class LandData {
public:
    // A "LandData" row and the whole "LandEvolve" table; throws TableError for a bad cell.
    LandData(const Plume::Data::Json::JTokenPtr& row, const Plume::Data::Json::JTokenPtr& evolveTable,
             int32_t rowIndex = 0);

    void SetData(int32_t level, int32_t evolveLevel);
    double GetEarning(int32_t level, int32_t evolveLevel) const;
    static double CalculateVal(double p1, double p2, int32_t level);

    // The coins of one payout, scaled by gain.
    BigInteger Earning(double gain) const;
    // A base earning with the animal and production multipliers applied.
    BigInteger FinalEarning(double baseEarning, double gain) const;
    BigInteger NextLevelEarning() const;
    BigInteger NextEvolveEarning() const;
    // The love of the next evolve, after the evolve-cost technology.
    BigInteger EvolveCost() const;
    double GetEvolveRate(int32_t evolveLevel) const { return _evolveData.GetEarningP(evolveLevel); }

    void SetLimit(int32_t level, const LandPiece& piece);
    // The evolve level that an upgrade to `level` needs, or 0.
    int32_t UpgradeLimit(int32_t level) const;
    std::optional<LandPiece> UpgradePiece(int32_t level) const;
    std::optional<LandPiece> EvolveLandPiece(int32_t evolveLevel) const;
    std::vector<LandPiece> GetPieces(int32_t level, int32_t evolveLevel) const;

    // The payout factor of the buffs: (coin buff + 1) + (income-up percent × 0.01 + 1) in single
    // precision, truncated; 2 with no buff at all.
    int32_t BuffFactor() const;
    const EvolveData& evolveData() const { return _evolveData; }

private:
    EvolveData _evolveData;

public:
    int32_t ID = 0;
    int32_t EarningInterval = 1;
    BigInteger UnlockCost;
    BigInteger UpgradeCost;

private:
    double _baseNextLevelEarning = 0;
    double _baseNextEvolveEarning = 0;
    double _baseEarning = 0;
    double _baseEvolveCost = 0;
    double _earningP1 = 0;
    double _earningP2 = 0;
    double _upgradeCostP1 = 0;
    double _upgradeCostP2 = 0;
    std::vector<std::pair<int32_t, LandPiece>> _levelLimit;   // in "LandLimit" order
    std::vector<std::pair<int32_t, LandPiece>> _evolveLimit;  // in "LandLimit" order
};

}  // namespace UI
