#pragma once
// The lands module: the land and animal-kind tables with the saved "LandInfo" and "AnimalInfo"
// documents, the one-second payout tick, the number of animals owned with the price and earning
// factor that follow from it, and the economy's questions about income.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/modules/BaseMod.h"
#include "game/data/BigInteger.h"
#include "game/data/GameEvent.h"
#include "game/lands/LandInfo.h"
#include "world/animals/AnimalInfo.h"

namespace UI {

class LandMod : public BaseMod<LandMod> {
public:
    static constexpr std::string_view kLandSaveKey = "LandInfo";
    static constexpr std::string_view kAnimalSaveKey = "AnimalInfo";

    void Load() override;
    void Save() override;
    void OnDestroy() override;

    // Every land by id, in table order (a vector: ids are 0 .. n-1).
    std::map<int32_t, std::unique_ptr<LandInfo>> LandInfos;
    // The unlocked lands: in table order as loaded, then in unlock order.
    std::vector<LandInfo*> _unlockLand;
    // The animal kinds by land id (-1: the kinds of no land), in table order.
    std::map<int32_t, std::vector<AnimalInfo>> animalData;
    int32_t HighestLand = -1;
    GameEvent<int32_t> PeopleChange;
    GameEvent<> AnimalCostChange;

    int32_t TotalPeople() const { return _totalPeople; }
    void SetTotalPeople(int32_t value);
    double AnimalGain() const;
    BigInteger AnimalCost() const;
    BigInteger EarningPer() const;
    BigInteger GetEarningByTime(int64_t seconds, double gain) const;

    void UnlockLand(LandInfo& info) { _unlockLand.push_back(&info); }
    void ShowUnlockBtn();
    void CheckEarning();
    bool CheckLandUnLock(int32_t area) const;
    bool AnimalIsAllMax() const;
    bool CanUpLandTask(int32_t target) const;
    bool CanEvolveLandTask(int32_t target) const;
    LandInfo* GetSpentLeastLand() const;
    std::vector<LandPiece> GetAllLandPieces() const;
    std::vector<AnimalInfo*> GetAllAnimal();
    int32_t GetTotalLandMaxAnimalNum() const;
    LandInfo* Find(int32_t id) const;

private:
    engine::Routine Tick();

    int32_t _totalPeople = 0;
    double _baseAnimalCost = 0;
    int loadingDoneId_ = -1;
};

}  // namespace UI
