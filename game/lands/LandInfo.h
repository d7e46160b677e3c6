#pragma once
// The runtime state of one land and its economy operations: unlock and upgrade with coins, evolve
// with love, the free upgrade and evolve of a video window, and the payout count-down of the lands
// module's tick. Refusals are results (OperateState) and change nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameEvent.h"
#include "game/data/OperateState.h"
#include "game/lands/LandData.h"
#include "json/JToken.h"
#include "world/animals/AnimalInfo.h"

namespace UI {

class LandInfo {
public:
    // The saved record {"IsUnlock", "Level", "EvolveLevel"} (missing keys: false, 1, 1; levels out
    // of range are clamped, logged), the land's table data and its animal kinds (kept by the lands
    // module). Reads both video windows.
    LandInfo(const Plume::Data::Json::JTokenPtr& record, LandData data, std::vector<AnimalInfo>* animals);

    LandData Data;
    bool IsUnlock = false;
    int32_t Level = 1;
    int64_t upADCountDown = 0;
    int64_t evADCountDown = 0;
    std::vector<AnimalInfo>* AnimalInfos;
    int32_t EvolveLevel = 1;
    // The saved record held a level or evolve level outside the tables' range (it was clamped).
    bool SavedOutOfRange = false;

    // Raised after every upgrade, paid or free, with the new level.
    static inline GameEvent<int32_t> UpgradeAction;

    bool IsMaxLevel() const;
    bool IsMaxEvolve() const;
    bool CanUpgrade() const { return UpgradeState() == OperateState::CanDo; }
    // The kinds sold at the current evolve level, in table order.
    std::vector<AnimalInfo*> UnlockAnimals() const;
    std::string Name() const { return GetName(Data.ID); }
    static std::string GetName(int32_t landId);
    // Coins per second (integer division of one payout by the interval).
    BigInteger EarningPer() const;
    // The rise of the evolve just made: the factor of this evolve level over the one below.
    double EvolveRate() const;

    void SetData() { Data.SetData(Level, EvolveLevel); }
    std::vector<LandPiece> GetPieces() const { return Data.GetPieces(Level, EvolveLevel); }

    OperateState UpgradeState() const;
    OperateState Unlock(const std::function<void()>& unlockBefore = {});
    OperateState Upgrade();
    OperateState UpgradeAD();
    OperateState Evolve();
    OperateState EvolveAD();
    void SetADUpTimeStamp(int64_t time);
    void SetADEnTimeStamp(int64_t time);
    void CheckEarning();
    Plume::Data::Json::JObjectPtr ToJson() const;
    void Save() const;

    static void LandChange(const std::optional<LandPiece>& piece, bool hideUI);
    static void LandUpgrade(const std::optional<LandPiece>& piece);

    int32_t earningTime() const { return _earningTime; }

private:
    void RaiseLevel(const BigInteger& cost);
    void RaiseEvolve();

    int32_t _earningTime = 0;
};

}  // namespace UI
