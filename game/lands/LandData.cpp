/*
 * Turns a land's table row and its two levels into amounts of coins and love. SetData caches the
 * base values for a level pair and has to run again whenever either level changes. The earning and
 * evolve-cost getters multiply those bases by the animal, production and buff multipliers read at
 * the moment of the call, so a changed buff counts without a new SetData. Separately, SetLimit
 * collects the map pieces that the lookups at the end search by level.
 */
#include "game/lands/LandData.h"

#include <cmath>
#include <string>

#include "engine/services/Log.h"
#include "game/lands/EconomyMath.h"
#include "game/data/DataStorage.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"
#include "game/lands/ShippedTable.h"
#include "world/animals/ModAnimals.h"

namespace UI {

namespace {
// These three fall back to a neutral value (1, 0 and 0) while their module does not exist.
double AnimalGain() { return LandMod::Ins() ? LandMod::Ins()->AnimalGain() : 1.0; }
float CoinBuff(int32_t landId) { return DataStorage::Ins() ? DataStorage::Ins()->CoinAddBuff.Get(landId) : 0.0f; }
int32_t IncomeUpPercent() {
    return ModAnimals::Ins() ? ModAnimals::Ins()->GetCurUnlockMagicalAnimBuff(static_cast<int>(MAnimalBuffType::AllLandIncomeUp)) : 0;
}

// The pointer refers into the vector and lasts only until the next insertion, so the public
// lookups hand out copies.
const LandPiece* Find(const std::vector<std::pair<int32_t, LandPiece>>& pieces, int32_t key) {
    for (const auto& [k, piece] : pieces)
        if (k == key) return &piece;
    return nullptr;
}
}  // namespace

LandData::LandData(const Plume::Data::Json::JTokenPtr& row, const Plume::Data::Json::JTokenPtr& evolveTable,
                   int32_t rowIndex)
    : _evolveData(evolveTable, TableRow("LandData", rowIndex, row).Int("ID")) {
    const TableRow r("LandData", rowIndex, row);
    ID = r.Int("ID");
    EarningInterval = r.Int("EarningInterval");
    if (EarningInterval < 1) r.Fail("EarningInterval", "must be at least 1");
    UnlockCost = r.TextInteger("UnlockCost");
    if (UnlockCost.Sign() < 0) r.Fail("UnlockCost", "is negative");
    _earningP1 = r.TextNumber("EarningP1");
    if (_earningP1 <= 0) r.Fail("EarningP1", "must be above 0");
    _earningP2 = r.Number("EarningP2");
    _upgradeCostP1 = r.TextNumber("UpgradeCostP1");
    if (_upgradeCostP1 <= 0) r.Fail("UpgradeCostP1", "must be above 0");
    _upgradeCostP2 = r.Number("UpgradeCostP2");
    // Gives the cached amounts a valid start; LandInfo calls SetData again with the saved levels.
    SetData(1, 1);
}

// With p1 = 50 and p2 = 0.1, level 10 gives 50 × e, about 135.9.
double LandData::CalculateVal(double p1, double p2, int32_t level) { return p1 * std::exp(level * p2); }

double LandData::GetEarning(int32_t level, int32_t evolveLevel) const {
    return CalculateVal(_earningP1, _earningP2, level) * _evolveData.GetEarningP(evolveLevel);
}

void LandData::SetData(int32_t level, int32_t evolveLevel) {
    _baseEarning = GetEarning(level, evolveLevel);
    _baseNextLevelEarning = GetEarning(level + 1, evolveLevel);
    // At the top evolve level the factor is clamped, so this equals the present earning.
    _baseNextEvolveEarning = GetEarning(level, evolveLevel + 1);
    _baseEvolveCost = _evolveData.GetEvolveCost(evolveLevel);
    UpgradeCost = EconomyMath::ToInteger(CalculateVal(_upgradeCostP1, _upgradeCostP2, level));
}

BigInteger LandData::FinalEarning(double baseEarning, double gain) const {
    const double landGain = static_cast<double>(ProduceMod::GetFinalGain(ProduceType::LandEarning, true));
    // Fractions are dropped here, before the callers apply the whole buff factor: a product of
    // 10.9 with factor 2 pays 20, not 21.
    return EconomyMath::ToInteger(((AnimalGain() * baseEarning) * landGain) * gain);
}

int32_t LandData::BuffFactor() const {
    const float coinBuff = CoinBuff(ID);
    const float incomeUp = static_cast<float>(IncomeUpPercent());
    // A coin buff of 0.5 and 30 percent give 1.5 + 1.3 = 2.8, which is cut to 2.
    const float b = (coinBuff + 1.0f) + (incomeUp * 0.01f + 1.0f);
    // Written as a negation so that NaN also ends here and gives 0.
    if (!(b > 0)) return 0;
    // As a float, 2147483647 rounds up to 2^31, which no longer fits; hence >= before the cast.
    return b >= 2147483647.0f ? INT32_MAX : static_cast<int32_t>(b);
}

BigInteger LandData::Earning(double gain) const { return FinalEarning(_baseEarning, gain) * BigInteger(BuffFactor()); }

BigInteger LandData::NextLevelEarning() const {
    return FinalEarning(_baseNextLevelEarning, 1) * BigInteger(BuffFactor());
}

BigInteger LandData::NextEvolveEarning() const {
    return FinalEarning(_baseNextEvolveEarning, 1) * BigInteger(BuffFactor());
}

BigInteger LandData::EvolveCost() const {
    const double g = static_cast<double>(ProduceMod::GetFinalGain(ProduceType::EvolveCost, false));
    return EconomyMath::ToInteger(_baseEvolveCost * g);
}

void LandData::SetLimit(int32_t level, const LandPiece& piece) {
    auto& pieces = piece.LandItem ? _levelLimit : _evolveLimit;
    // The first piece set for a level stays, and a later one for the same level is logged and
    // dropped.
    if (Find(pieces, level)) {
        engine::Log::Warning(std::to_string(ID) + " " + std::to_string(level) + " ");
        return;
    }
    pieces.emplace_back(level, piece);
}

// Links the two lists by LandPart: if level 20 reveals part 3 and evolve level 4 also lists part
// 3, the upgrade to 20 needs evolve level 4.
int32_t LandData::UpgradeLimit(int32_t level) const {
    const LandPiece* piece = Find(_levelLimit, level);
    if (!piece) return 0;
    for (const auto& [evolveLevel, evolvePiece] : _evolveLimit)
        if (evolvePiece.LandPart == piece->LandPart) return evolveLevel;
    return 0;
}

std::optional<LandPiece> LandData::UpgradePiece(int32_t level) const {
    const LandPiece* piece = Find(_levelLimit, level);
    return piece ? std::optional<LandPiece>(*piece) : std::nullopt;
}

std::optional<LandPiece> LandData::EvolveLandPiece(int32_t evolveLevel) const {
    const LandPiece* piece = Find(_evolveLimit, evolveLevel);
    return piece ? std::optional<LandPiece>(*piece) : std::nullopt;
}

std::vector<LandPiece> LandData::GetPieces(int32_t level, int32_t evolveLevel) const {
    std::vector<LandPiece> pieces;
    for (const auto& [key, piece] : _evolveLimit)
        if (key <= evolveLevel) pieces.push_back(piece);
    for (const auto& [key, piece] : _levelLimit)
        if (key <= level) pieces.push_back(piece);
    return pieces;
}

}  // namespace UI
