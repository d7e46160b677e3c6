/*
 * Builds the lands and animal kinds from their tables and saved records, runs a payout check each
 * second and answers questions about prices and income. Load fills animalData first, because each
 * LandInfo is handed a pointer to its kinds there, while _unlockLand holds raw pointers to the
 * objects LandInfos owns. Income sums walk _unlockLand; the capacity and task checks walk
 * LandInfos, locked lands included. The animal count drives both the animal price and the earning
 * factor, so it is set through SetTotalPeople. EconomyHooks carries the totals to other code from
 * Load until OnDestroy.
 */
#include "game/lands/LandMod.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/services/Log.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/boot/LoadingPanel.h"
#include "game/data/GlobalData.h"
#include "game/lands/EconomyMath.h"
#include "game/lands/LandHooks.h"
#include "game/lands/ShippedTable.h"
#include "game/produce/ProduceMod.h"

namespace UI {

using Plume::Data::Json::JObject;

void LandMod::Load() {
    // The animal kinds, grouped by land.
    const auto animalTable = TableRows("AnimalData", GetLocalJson("AnimalData"));
    const auto savedAnimals = GetJson(kAnimalSaveKey);
    animalData.clear();
    std::set<int32_t> ids;
    int64_t total = 0;
    for (int32_t i = 0; i < animalTable->Count(); ++i) {
        const TableRow row("AnimalData", i, (*animalTable)[i]);
        const AnimalData data(row);
        // Saved records are keyed by AnimalID alone, so two rows with one id would share a record.
        if (!ids.insert(data.AnimalID).second) row.Fail("AnimalID", "repeats an earlier kind");
        AnimalInfo info((*savedAnimals)[std::to_string(data.AnimalID)], data);
        total += info.Amount;
        animalData[data.LandID].push_back(std::move(info));
    }
    // Summed in 64 bits and capped, so a huge saved total cannot wrap negative. The change events
    // fire here, before the lands below are read.
    SetTotalPeople(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));

    // The lands.
    const auto landTable = TableRows("LandData", GetLocalJson("LandData"));
    const auto evolveTable = GetLocalJson("LandEvolve");
    TableRows("LandEvolve", evolveTable);
    const auto savedLands = GetJson(kLandSaveKey);
    if (landTable->Count() > 8) throw TableError("table \"LandData\": has more than 8 lands");
    LandInfos.clear();
    _unlockLand.clear();
    HighestLand = -1;
    for (int32_t i = 0; i < landTable->Count(); ++i) {
        LandData data((*landTable)[i], evolveTable, i);
        // The id must equal the row index, because animalData[i], the LandInfos key and the "last
        // id + 1" step in ShowUnlockBtn all count on ids without gaps.
        if (data.ID != i) TableRow("LandData", i, (*landTable)[i]).Fail("ID", "must be " + std::to_string(i) + " (ids 0 to 7 in order)");
        // A std::map keeps its elements in place, so the address of animalData[i] holds while
        // later lands are added; a land without kinds gets an empty list.
        auto info = std::make_unique<LandInfo>((*savedLands)[std::to_string(data.ID)], std::move(data),
                                               &animalData[i]);
        if (info->IsUnlock) {
            _unlockLand.push_back(info.get());
            HighestLand = info->Data.ID;
        }
        LandInfos.emplace(i, std::move(info));
    }
    // The next save writes the clamped levels: the stored records go on under a backup key first.
    for (const auto& [id, land] : LandInfos)
        if (land->SavedOutOfRange) {
            Plume::Security::PlayerPrefsAES::KeepDamaged(kLandSaveKey);
            break;
        }

    // The map pieces.
    const auto limitTable = TableRows("LandLimit", GetLocalJson("LandLimit"));
    for (int32_t i = 0; i < limitTable->Count(); ++i) {
        const TableRow row("LandLimit", i, (*limitTable)[i]);
        const LandPiece piece = LandPiece::FromRow(row);
        // Pieces attach to lands already built, so this loop has to follow the one above. The line
        // after the check uses land directly and counts on Fail not returning.
        LandInfo* land = Find(piece.LandArea);
        if (!land) row.Fail("LandID", "names no land of \"LandData\"");
        land->Data.SetLimit(row.Int("Level"), piece);
    }

    // Every land needs an animal capacity for each of its evolve levels.
    if (GlobalData* global = GlobalData::Ins()) {
        // Locked lands are checked too, and a returned row whose level differs from e counts as
        // missing. The check is skipped when GlobalData has no instance.
        for (const auto& [id, land] : LandInfos)
            for (int32_t e = 1; e <= EvolveData::MaxLevel; ++e)
                if (global->GetLandEvoGain(id, e).level != e)
                    throw TableError("table \"LandEvoGain\" land " + std::to_string(id) + ": no capacity for evolve level " +
                                     std::to_string(e));
    }

    // The hooks capture no pointer and look up Ins() on each call, so they answer zero when there
    // is no module.
    EconomyHooks::TotalPeople = [] { return LandMod::Ins() ? LandMod::Ins()->TotalPeople() : 0; };
    EconomyHooks::EarningByTime = [](int64_t seconds, double gain) {
        return LandMod::Ins() ? LandMod::Ins()->GetEarningByTime(seconds, gain) : BigInteger();
    };
    // Load can run again: the old listener goes first, so the unlock button is not refreshed twice
    // per event.
    if (loadingDoneId_ >= 0) LoadingPanel::LoadingDone.RemoveListener(loadingDoneId_);
    loadingDoneId_ = LoadingPanel::LoadingDone.AddListener([] {
        if (LandMod::Ins()) LandMod::Ins()->ShowUnlockBtn();
    });
    // A second running tick would check the payouts twice a second, so the old one is stopped
    // first.
    StopRoutine("tick");
    StartRoutine(Tick(), "tick");
}

engine::Routine LandMod::Tick() {
    // Real time, so the time scale does not change the income; it ends with this module.
    while (true) {
        // Waiting comes first, so the first payout check falls a second after Load.
        co_await engine::WaitRealtime(1.0);
        CheckEarning();
    }
}

void LandMod::Save() {
    auto lands = JObject::New();
    for (const auto& [id, land] : LandInfos) {
        // The land's own Save runs before ToJson, so that whatever it updates gets into the
        // record.
        land->Save();
        lands->Add(std::to_string(id), land->ToJson());
    }
    auto animals = JObject::New();
    for (const auto& [landId, kinds] : animalData)
        for (const AnimalInfo& kind : kinds) animals->Add(std::to_string(kind.Data.AnimalID), kind.ToJson());
    SaveJson(kLandSaveKey, lands);
    SaveJson(kAnimalSaveKey, animals);
}

void LandMod::OnDestroy() {
    // Read before the base call, which may change what Ins() returns. Only the current module
    // clears the hooks, so a replaced one does not cut off its successor.
    const bool current = Ins() == this;
    BaseMod<LandMod>::OnDestroy();
    if (loadingDoneId_ >= 0) LoadingPanel::LoadingDone.RemoveListener(loadingDoneId_);
    loadingDoneId_ = -1;
    if (current) {
        EconomyHooks::TotalPeople = nullptr;
        EconomyHooks::EarningByTime = nullptr;
    }
}

// The price grows by one factor of AnimalCostRate per animal: at 0 it is AnimalBaseCost, at 3 it
// is that times the rate cubed. PeopleChange fires before the price is recomputed, so a listener
// needing the new price should use AnimalCostChange.
void LandMod::SetTotalPeople(int32_t value) {
    _totalPeople = value;
    PeopleChange.Invoke(value);
    _baseAnimalCost = GameData::AnimalBaseCost * std::pow(GameData::AnimalCostRate, static_cast<double>(value));
    AnimalCostChange.Invoke();
}

// The produce gain sits inside the power and so compounds per animal: with 2 animals the factor is
// (BaseAnimalGain * g) squared. Without animals it is the neutral 1.
double LandMod::AnimalGain() const {
    if (_totalPeople == 0) return 1.0;
    const double g = static_cast<double>(ProduceMod::GetFinalGain(ProduceType::AnimalExtraGain, true));
    return std::pow(GameData::BaseAnimalGain * g, static_cast<double>(_totalPeople));
}

// The produce factor is applied on each read and is not part of _baseAnimalCost, so a changed gain
// shows at once.
BigInteger LandMod::AnimalCost() const {
    const double g = static_cast<double>(ProduceMod::GetFinalGain(ProduceType::AnimalCost, false));
    return EconomyMath::ToInteger(_baseAnimalCost * g);
}

BigInteger LandMod::EarningPer() const {
    BigInteger sum;
    for (const LandInfo* land : _unlockLand) sum += land->EarningPer();
    return sum;
}

BigInteger LandMod::GetEarningByTime(int64_t seconds, double gain) const {
    BigInteger sum;
    // Written as !(gain > 0) so that a NaN gain also yields zero income.
    if (seconds < 0 || !(gain > 0)) return sum;
    // Only whole intervals pay: 125 seconds at an interval of 60 give 2 payouts, and the remaining
    // 5 seconds give nothing.
    for (const LandInfo* land : _unlockLand)
        sum += land->Data.Earning(gain) * BigInteger(static_cast<long long>(seconds / land->Data.EarningInterval));
    return sum;
}

// The land on offer follows the one unlocked last: after land 3 it is land 4, and with none
// unlocked it is land 0. Past the last land Find returns null and the button is hidden.
void LandMod::ShowUnlockBtn() {
    const int32_t next = _unlockLand.empty() ? 0 : _unlockLand.back()->Data.ID + 1;
    if (LandInfo* land = Find(next)) LandHooks::UnlockBtnShow(*land);
    else LandHooks::UnlockBtnHide();
}

void LandMod::CheckEarning() {
    // A list copy: a payout's listeners may unlock a land.
    const std::vector<LandInfo*> lands = _unlockLand;
    for (LandInfo* land : lands) {
        // Caught per land, so one failing payout does not keep the lands after it from being paid.
        try {
            land->CheckEarning();
        } catch (const std::exception& e) {
            engine::Log::Error("LandMod: the payout of land " + std::to_string(land->Data.ID) + " failed: " + e.what());
        }
    }
}

bool LandMod::CheckLandUnLock(int32_t area) const {
    for (const LandInfo* land : _unlockLand)
        if (land->Data.ID == area) return true;
    return false;
}

// True as well when no land is unlocked, since no kind is then below its maximum.
bool LandMod::AnimalIsAllMax() const {
    for (const LandInfo* land : _unlockLand)
        for (const AnimalInfo* kind : land->UnlockAnimals())
            if (!kind->IsMaxAmount()) return false;
    return true;
}

// Asks whether the levels still open across the lands reach target. With 5 and 10 levels left and
// a target of 12, the sum goes 5, then 15, and the answer is true.
bool LandMod::CanUpLandTask(int32_t target) const {
    int64_t sum = 0;
    for (const auto& [id, land] : LandInfos) {
        sum += GameData::LandMaxLevel - land->Level;
        if (sum >= target) return true;
    }
    return false;
}

bool LandMod::CanEvolveLandTask(int32_t target) const {
    int64_t sum = 0;
    for (const auto& [id, land] : LandInfos) {
        sum += EvolveData::MaxLevel - land->EvolveLevel;
        if (sum >= target) return true;
    }
    return false;
}

// When no land can be upgraded it falls back to the first unlocked one, so a result does not mean
// that an upgrade is possible. Null means no land is unlocked.
LandInfo* LandMod::GetSpentLeastLand() const {
    // Ties go to the land unlocked first.
    LandInfo* best = nullptr;
    for (LandInfo* land : _unlockLand)
        if (land->CanUpgrade() && (!best || land->Data.UpgradeCost < best->Data.UpgradeCost)) best = land;
    if (best) return best;
    return _unlockLand.empty() ? nullptr : _unlockLand.front();
}

std::vector<LandPiece> LandMod::GetAllLandPieces() const {
    std::vector<LandPiece> pieces;
    for (const LandInfo* land : _unlockLand)
        for (LandPiece& piece : land->GetPieces()) pieces.push_back(std::move(piece));
    return pieces;
}

// The pointers lead into the vectors of animalData and become invalid when Load rebuilds them.
std::vector<AnimalInfo*> LandMod::GetAllAnimal() {
    std::vector<AnimalInfo*> kinds;
    for (LandInfo* land : _unlockLand)
        if (land->AnimalInfos)
            for (AnimalInfo& kind : *land->AnimalInfos) kinds.push_back(&kind);
    return kinds;
}

// Uses each land's current evolve level, so the total changes with an evolve; it is 0 without
// GlobalData.
int32_t LandMod::GetTotalLandMaxAnimalNum() const {
    const GlobalData* global = GlobalData::Ins();
    if (!global) return 0;
    int64_t sum = 0;
    for (const auto& [id, land] : LandInfos) sum += global->GetCurLandMaxNum(id, land->EvolveLevel);
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

LandInfo* LandMod::Find(int32_t id) const {
    const auto it = LandInfos.find(id);
    return it == LandInfos.end() ? nullptr : it->second.get();
}

}  // namespace UI
