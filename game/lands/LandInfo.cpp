/*
 * Carries out the operations on one land: each tests whether it is allowed, raises a level or
 * unlocks the land, then triggers the map, dialog and progress hooks and the earning event.
 * RaiseLevel and RaiseEvolve hold the steps that the paid and the video versions share, and both
 * refresh the amounts cached in Data. The two count-down fields double as state marks: 0 after a
 * free use or an expired window, 1 after a paid use, and a timestamp while a free offer is open.
 * State is split on saving, with levels in ToJson and windows in Save.
 */
#include "game/lands/LandInfo.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/lands/LandHooks.h"
#include "game/lands/LandMod.h"

namespace UI {

using Plume::Data::Json::JBool;
using Plume::Data::Json::JInt;
using Plume::Data::Json::JObject;
using Plume::Security::PlayerPrefsAES;

namespace {
std::string UpKey(int32_t id) { return "LandupADCountDown_" + std::to_string(id); }
std::string EvKey(int32_t id) { return "LandevADCountDown_" + std::to_string(id); }

int32_t ClampSaved(int64_t saved, int64_t low, int64_t high, int32_t landId, const char* name) {
    // std::clamp needs ordered bounds, so a high limit below the low one is raised to it. Clamping
    // in 64 bits comes before the cast: a saved 5000000000 with a limit of 200 becomes 200 and is
    // not wrapped.
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(saved, low, std::max(low, high)));
    if (value != saved)
        engine::Log::Error("LandInfo: saved " + std::string(name) + " " + std::to_string(saved) + " of land " +
                           std::to_string(landId) + " clamped to " + std::to_string(value));
    return value;
}

// Both window values read 0 when their entry cannot be read; the entry stays until the next save.
int64_t ReadWindow(const std::string& key) {
    try {
        return PlayerPrefsAES::GetLong(key, 0);
    } catch (const std::exception& e) {
        engine::Log::Error("LandInfo: the video window " + key + " cannot be read: " + e.what());
        return 0;
    }
}

// PlayerPrefs::Save comes last so that it covers any entries the two saves before it have written.
void SaveGameAndLands() {
    if (GameData::Ins()) GameData::Ins()->Save();
    if (LandMod::Ins()) LandMod::Ins()->Save();
    engine::PlayerPrefs::Save();
}
}  // namespace

LandInfo::LandInfo(const Plume::Data::Json::JTokenPtr& record, LandData data, std::vector<AnimalInfo>* animals)
    : Data(std::move(data)), AnimalInfos(animals) {
    // A missing (or malformed) record is a land as a new game has it.
    const auto r = record && record->IsObject() ? record : Plume::Data::Json::JTokenPtr(JObject::New());
    IsUnlock = (*r)["IsUnlock"]->OptBool(false);
    Level = ClampSaved((*r)["Level"]->OptLong(1), 1, std::max<int64_t>(1, GameData::LandMaxLevel), Data.ID, "level");
    EvolveLevel = ClampSaved((*r)["EvolveLevel"]->OptLong(1), 1, std::max(1, EvolveData::MaxLevel), Data.ID, "evolve level");
    SavedOutOfRange = (*r)["Level"]->OptLong(1) != Level || (*r)["EvolveLevel"]->OptLong(1) != EvolveLevel;
    upADCountDown = ReadWindow(UpKey(Data.ID));
    evADCountDown = ReadWindow(EvKey(Data.ID));
    SetData();
    // The count-down is not saved, so a land starts a full interval after each load.
    _earningTime = Data.EarningInterval;
}

bool LandInfo::IsMaxLevel() const { return Level >= GameData::LandMaxLevel; }
bool LandInfo::IsMaxEvolve() const { return EvolveLevel >= EvolveData::MaxLevel; }

std::vector<AnimalInfo*> LandInfo::UnlockAnimals() const {
    std::vector<AnimalInfo*> kinds;
    if (!AnimalInfos) return kinds;
    // The pointers refer into the shared vector, so they become invalid if it reallocates.
    for (AnimalInfo& kind : *AnimalInfos)
        if (kind.Data.Limit <= EvolveLevel) kinds.push_back(&kind);
    return kinds;
}

std::string LandInfo::GetName(int32_t landId) {
    return Plume::Localization::LocalizedUtil::T("LandName_" + std::to_string(landId));
}

// The LandData constructor rejects intervals below 1, which keeps the divisor off 0. A payout of
// 10 every 4 seconds gives 2, and a payout smaller than the interval gives 0.
BigInteger LandInfo::EarningPer() const { return Data.Earning(1) / BigInteger(Data.EarningInterval); }

double LandInfo::EvolveRate() const {
    // With cumulative factors 2 and 6, evolve level 2 gives 6 / 2 = 3; level 1 divides by the 1.0
    // of level 0.
    return Data.GetEvolveRate(EvolveLevel) / Data.GetEvolveRate(EvolveLevel - 1);
}

OperateState LandInfo::UpgradeState() const {
    if (IsMaxLevel()) return OperateState::Max;
    if (!GameData::CoinIsEnough(Data.UpgradeCost)) return OperateState::NotEnough;
    // The limit belongs to the level about to be reached: at level 19 it is the entry for 20 that
    // counts.
    if (EvolveLevel < Data.UpgradeLimit(Level + 1)) return OperateState::Limit;
    return OperateState::CanDo;
}

void LandInfo::RaiseLevel(const BigInteger& cost) {
    // Raised first, because pieces are listed under the level that reveals them and SetData below
    // works from the new level.
    Level += 1;
    LandChange(Data.UpgradePiece(Level), true);
    // The effect takes its place from the piece of level 10 at every upgrade; a land without that
    // piece plays none.
    LandUpgrade(Data.UpgradePiece(10));
    SetData();
    if (GameData::Ins()) GameData::Ins()->ChangeCoin(-cost);
    LandHooks::DailyTaskProgress("UpLand");
    LandHooks::AchievementProgress("UpLand", Data.ID);
    EventManage::EarningChange.Trigger();
    UpgradeAction.Invoke(Level);
}

OperateState LandInfo::Upgrade() {
    const OperateState state = UpgradeState();
    if (state != OperateState::CanDo) return state;
    RaiseLevel(Data.UpgradeCost);
    // A non-zero mark lets the next SetADUpTimeStamp open a window.
    upADCountDown = 1;
    return OperateState::CanDo;
}

OperateState LandInfo::UpgradeAD() {
    // Short coins do not matter for a free upgrade, but the top and the evolve limit do: they are
    // tested here, since the state reports a shortage first.
    if (IsMaxLevel()) return OperateState::Max;
    if (EvolveLevel < Data.UpgradeLimit(Level + 1)) return OperateState::Limit;
    RaiseLevel(BigInteger(0));
    // With 0 the next SetADUpTimeStamp merely sets 1, so one free upgrade cannot directly open the
    // window for another.
    upADCountDown = 0;
    return OperateState::CanDo;
}

void LandInfo::RaiseEvolve() {
    EvolveLevel += 1;
    LandHooks::DailyTaskProgress("EvolveLand");
    const auto piece = Data.EvolveLandPiece(EvolveLevel);
    // Passing false leaves the hiding to the next line, which does it even when no piece is
    // revealed and without the automatic return.
    LandChange(piece, false);
    LandHooks::HideUI(false, 0.5f);
    // The dialog is asked to wait 3 seconds when a piece is being revealed, otherwise none.
    LandHooks::EarningUp(*this, piece ? 3.0f : 0.0f);
    SetData();
    LandHooks::AchievementProgress("EvolveLand", Data.ID);
    EventManage::EarningChange.Trigger();
}

OperateState LandInfo::Evolve() {
    if (IsMaxEvolve()) return OperateState::Max;
    const BigInteger cost = Data.EvolveCost();
    if (!GameData::LoveIsEnough(cost)) return OperateState::NotEnough;
    if (GameData::Ins()) GameData::Ins()->ChangeLove(-cost);
    RaiseEvolve();
    evADCountDown = 1;
    SaveGameAndLands();
    return OperateState::CanDo;
}

OperateState LandInfo::EvolveAD() {
    if (IsMaxEvolve()) return OperateState::Max;
    RaiseEvolve();
    evADCountDown = 0;
    SaveGameAndLands();
    return OperateState::CanDo;
}

OperateState LandInfo::Unlock(const std::function<void()>& unlockBefore) {
    LandMod* mod = LandMod::Ins();
    // Lands open strictly in ID order: with 2 as the highest, only land 3 passes. Without the
    // module, -1 lets land 0 through.
    const int32_t highest = mod ? mod->HighestLand : -1;
    if (Data.ID != highest + 1) return OperateState::Limit;
    if (!GameData::CoinIsEnough(Data.UnlockCost)) return OperateState::NotEnough;
    // Runs after all refusals are ruled out and before any coins are taken.
    if (unlockBefore) unlockBefore();
    if (GameData::Ins()) GameData::Ins()->ChangeCoin(-Data.UnlockCost);
    IsUnlock = true;
    if (mod) mod->HighestLand = Data.ID;
    // The payment and the new state are saved before the map, dialog and module steps run.
    SaveGameAndLands();
    LandChange(Data.EvolveLandPiece(EvolveLevel), false);
    LandHooks::HideUI(false, 0.5f);
    LandHooks::UnlockDone(*this);
    if (mod) mod->UnlockLand(*this);
    // Unlocking also reports progress for the upgrade and evolve achievements of this land.
    LandHooks::AchievementProgress("UnlockLand", Data.ID);
    LandHooks::AchievementProgress("UpLand", Data.ID);
    LandHooks::AchievementProgress("EvolveLand", Data.ID);
    EventManage::EarningChange.Trigger();
    if (mod) mod->ShowUnlockBtn();
    return OperateState::CanDo;
}

// From 0 the time is discarded and the mark becomes 1; from 1 or an older timestamp the window
// opens. After a free upgrade, one lucky draw is thus used up without an offer.
void LandInfo::SetADUpTimeStamp(int64_t time) {
    if (upADCountDown != 0) {
        upADCountDown = time;
        engine::Log::Debug("id:" + std::to_string(Data.ID) + " upADCountDown:" + std::to_string(upADCountDown));
    } else {
        upADCountDown = 1;
    }
}

void LandInfo::SetADEnTimeStamp(int64_t time) { evADCountDown = evADCountDown != 0 ? time : 1; }

// Expects one call per second. An interval of 3 counts 2, 1, 0 and pays on the third call.
// IsUnlock is not tested, so the caller must leave out locked lands.
void LandInfo::CheckEarning() {
    _earningTime -= 1;
    if (_earningTime > 0) return;
    _earningTime = Data.EarningInterval;
    if (GameData::Ins()) GameData::Ins()->ChangeCoin(Data.Earning(1));
}

Plume::Data::Json::JObjectPtr LandInfo::ToJson() const {
    auto json = JObject::New();
    json->Add("IsUnlock", JBool::New(IsUnlock));
    json->Add("Level", JInt::New(Level));
    json->Add("EvolveLevel", JInt::New(EvolveLevel));
    return json;
}

// Writes the two windows alone, under keys of their own; the levels need ToJson as well.
void LandInfo::Save() const {
    PlayerPrefsAES::SetLong(UpKey(Data.ID), upADCountDown);
    PlayerPrefsAES::SetLong(EvKey(Data.ID), evADCountDown);
}

void LandInfo::LandChange(const std::optional<LandPiece>& piece, bool hideUI) {
    if (!piece) return;
    LandHooks::LandChangeMap(*piece, true);
    if (hideUI) LandHooks::HideUI(true, 0.5f);
}

void LandInfo::LandUpgrade(const std::optional<LandPiece>& piece) {
    if (piece) LandHooks::UpgradeEffect(*piece);
}

}  // namespace UI
