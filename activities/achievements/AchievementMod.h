#pragma once
// The achievements: long-running counters of the player's actions, each with levels of rising
// targets. A count that reaches its current level's target makes the achievement claimable (the
// board's red point); the player claims level after level. Progress is cumulative: a claim does not
// reset it, so several levels can be claimable at once.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/modules/BaseMod.h"
#include "game/data/GameEvent.h"
#include "game/data/Item.h"

namespace UI {

enum class AchievementType { BuyAnimal = 0, UpProduce = 1, UnlockLand = 2, UpLand = 3, GiftBox = 4, MagicalAnimal = 5, EvolveLand = 6, TakeLove = 7 };

// The member name of a type ("BuyAnimal"), empty for a value outside the enum.
std::string_view AchievementTypeName(AchievementType type);
// The type of a member name; false when the name is none.
bool AchievementTypeFromName(std::string_view name, AchievementType& type);
// "BuyAnimal1028", "UpLand0", "GiftBox-1".
std::string AchievementKey(AchievementType type, int32_t param);

// One level row of the table.
struct AchievementData {
    AchievementType Type = AchievementType::BuyAnimal;
    int32_t Param = 0;
    int32_t Target = 1;
    Item RewardItem;
};

class AchievementMod;

// One achievement: its levels, the next level to claim and the cumulative count.
class AchievementInfo {
public:
    std::string Key;
    std::vector<AchievementData> _data;
    int32_t _level = 0;
    int32_t _progress = 0;

    int32_t MaxLevel() const { return static_cast<int32_t>(_data.size()) - 1; }
    bool IsMaxLevel() const { return _level > MaxLevel(); }
    const AchievementData& Data() const { return _data[static_cast<size_t>(std::min(_level, MaxLevel()))]; }
    bool IsComplete() const { return _progress >= Data().Target; }
    float ProgressRate() const { return static_cast<float>(_progress) / static_cast<float>(Data().Target); }
    std::string TitleDes() const;
    std::string DetailDes() const;
    // Claims the current level: pays its reward and moves to the next. A level that is not complete,
    // or an achievement with every level claimed, pays nothing (false).
    bool Finish();
};

class AchievementMod : public BaseMod<AchievementMod> {
public:
    static constexpr const char* kSaveKey = "AchievementInfo";
    static constexpr const char* kTable = "AchievementData";

    static AchievementMod* Ins() { return ::Singleton<AchievementMod>::Ins(); }

    void Load() override;
    void Save() override;

    GameEvent<> AchievementComplete;
    bool ShowRedPoint() const { return !_completeInfo.empty(); }
    // Counts one action; nothing when no achievement has the key or every level is claimed.
    void AddProgress(AchievementType type, int32_t param);
    // Every achievement: those with levels left first, then by progress rate, highest first (stable).
    std::vector<AchievementInfo*> AchievementInfos();
    void RemoveCompleteInfo(AchievementInfo* info);
    // Raises the refresh of the open list half a second of real time after a claim.
    void RefreshAfterClaim();
    AchievementInfo* Find(std::string_view key);
    bool IsClaimable(const AchievementInfo* info) const { return _completeInfo.count(info) != 0; }
    // The achievements in table order (the order their keys first occur).
    const std::vector<AchievementInfo*>& Ordered() const { return order_; }

private:
    friend class AchievementInfo;
    engine::Routine RaiseRefresh();
    std::map<std::string, AchievementInfo, std::less<>> _achievementInfos;
    std::vector<AchievementInfo*> order_;
    std::set<const AchievementInfo*> _completeInfo;
    bool loaded_ = false;
};

}  // namespace UI
