/*
 * Builds the achievements from the config table and the saved counts, counts progress and pays
 * claims. Load groups the rows into one AchievementInfo per key; AddProgress raises a count and
 * puts the info into _completeInfo when its current target is reached; Finish pays, moves up a
 * level and takes the info out again unless the next level is complete too. order_ and
 * _completeInfo point into the nodes of _achievementInfos, which stay in place on insertion, so
 * the three have to be cleared and rebuilt together.
 */
#include "activities/achievements/AchievementMod.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/DataConfig.h"
#include "game/data/EventManage.h"
#include "game/lands/LandInfo.h"
#include "game/produce/ProduceInfo.h"
#include "json/JToken.h"
#include "world/animals/AnimalInfo.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AchievementMod, "AchievementMod");

namespace Json = Plume::Data::Json;
using Plume::Localization::LocalizedUtil;

namespace {

// Indexed by the enum's value, so the order must match AchievementType. The names also begin the
// save keys: after a rename, Load would no longer find the counts saved under the old name.
constexpr std::string_view kTypeNames[] = {"BuyAnimal", "UpProduce", "UnlockLand", "UpLand",
                                           "GiftBox",   "MagicalAnimal", "EvolveLand", "TakeLove"};
constexpr int kTypeCount = static_cast<int>(std::size(kTypeNames));

// Throws for a null row, a missing column or a cell that is no number, so that Load can log the
// column together with the row.
int32_t IntCell(const Json::JTokenPtr& row, std::string_view column) {
    const auto cell = row ? (*row)[column] : nullptr;
    if (!cell || !cell->IsNumber()) throw std::invalid_argument("column \"" + std::string(column) + "\" is no number");
    return cell->OptInt(0);
}

// A saved count; one below 0 (a damaged store) reads as 0.
int32_t SavedCount(const Json::JTokenPtr& member, std::string_view name, const std::string& key) {
    // A missing member or cell gives 0 without a log entry, which is how an achievement new to the
    // save starts.
    const auto cell = member && member->IsObject() ? (*member)[name] : nullptr;
    const int32_t value = cell && cell->IsNumber() ? cell->OptInt(0) : 0;
    if (value >= 0) return value;
    engine::Log::Error("[AchievementMod] saved " + std::string(name) + " of \"" + key + "\" is " +
                       std::to_string(value) + "; read as 0");
    return 0;
}

}  // namespace

std::string_view AchievementTypeName(AchievementType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < kTypeCount ? kTypeNames[value] : std::string_view();
}

bool AchievementTypeFromName(std::string_view name, AchievementType& type) {
    for (int i = 0; i < kTypeCount; ++i) {
        if (kTypeNames[i] == name) {
            type = static_cast<AchievementType>(i);
            return true;
        }
    }
    return false;
}

std::string AchievementKey(AchievementType type, int32_t param) {
    return std::string(AchievementTypeName(type)) + std::to_string(param);
}

// --- one achievement ---

std::string AchievementInfo::TitleDes() const {
    // The level passed counts from 0 and is held at the last row: with three levels all claimed,
    // _level is 3 and the text gets 2.
    return LocalizedUtil::T("AchievementTitleDes_" + std::to_string(static_cast<int>(Data().Type)),
                            {std::min(_level, MaxLevel())});
}

std::string AchievementInfo::DetailDes() const {
    const AchievementData& data = Data();
    std::string name;
    switch (data.Type) {
        case AchievementType::BuyAnimal: name = AnimalInfo::GetName(data.Param); break;
        case AchievementType::UpProduce: name = ProduceInfo::GetDes(static_cast<ProduceType>(data.Param)); break;
        case AchievementType::UnlockLand:
        case AchievementType::UpLand:
        case AchievementType::EvolveLand: name = LandInfo::GetName(data.Param); break;
        // GiftBox, MagicalAnimal and TakeLove have no subject to look up, so their text gets the
        // target and an empty name.
        default: break;
    }
    return LocalizedUtil::T("AchievementDetailDes_" + std::to_string(static_cast<int>(data.Type)), {data.Target, name});
}

bool AchievementInfo::Finish() {
    // IsMaxLevel() has to be part of this test: after the last claim Data() still returns the last
    // row, whose target is met, and its reward would be paid again.
    if (IsMaxLevel() || !IsComplete()) {
        engine::Log::Warning("[AchievementMod] \"" + Key + "\" has no complete level to claim; nothing paid");
        return false;
    }
    // Paid before the level goes up, because Data() follows _level.
    Data().RewardItem.Consume(true);
    ++_level;
    AchievementMod* mod = AchievementMod::Ins();
    // The count is kept across claims. With targets 10 and 50, claiming the first level at a count
    // of 60 leaves the second complete and the info stays in the set; at 20 it is removed.
    if (IsMaxLevel() || !IsComplete()) {
        if (mod) mod->RemoveCompleteInfo(this);
    }
    if (mod) mod->Save();
    return true;
}

// --- the module ---

void AchievementMod::Load() {
    _achievementInfos.clear();
    order_.clear();
    _completeInfo.clear();
    const Json::JTokenPtr doc = GetJson(kSaveKey);
    const Json::JArrayPtr rows = DataConfig::GetLocalArray(kTable);
    // Declared outside the try block so that the handler can name the row that failed.
    int row = 0;
    try {
        for (row = 0; rows && row < rows->Count(); ++row) {
            const auto r = (*rows)[row];
            AchievementData data;
            const int32_t type = IntCell(r, "Type");
            if (type < 0 || type >= kTypeCount) throw std::invalid_argument("\"Type\" is no achievement type");
            data.Type = static_cast<AchievementType>(type);
            data.Param = IntCell(r, "Param");
            data.Target = IntCell(r, "Target");
            if (data.Target < 1) throw std::invalid_argument("\"Target\" is below 1");
            const int32_t rewardType = IntCell(r, "RewardType");
            if (rewardType < 0 || rewardType > 3) throw std::invalid_argument("\"RewardType\" is not 0 to 3");
            data.RewardItem = Item(static_cast<ItemType>(rewardType), IntCell(r, "RewardAmount"));
            const std::string key = AchievementKey(data.Type, data.Param);
            // Rows with the same key become successive levels in table order: two rows of type 0
            // and param 1028 with targets 5 and 20 make one "BuyAnimal1028" with two levels. The
            // saved counts are read at the first of them.
            auto found = _achievementInfos.find(key);
            if (found == _achievementInfos.end()) {
                AchievementInfo info;
                info.Key = key;
                const auto member = doc && doc->IsObject() ? (*doc)[key] : nullptr;
                info._progress = SavedCount(member, "Progress", key);
                info._level = SavedCount(member, "Level", key);
                found = _achievementInfos.emplace(key, std::move(info)).first;
                order_.push_back(&found->second);
            }
            found->second._data.push_back(data);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("[AchievementMod] table \"" + std::string(kTable) + "\" row " + std::to_string(row) + ": " +
                           e.what() + "; no achievements");
        _achievementInfos.clear();
        order_.clear();
    }
    // The claimable set is not saved but worked out again from the counts. AchievementComplete is
    // not raised here.
    for (AchievementInfo* info : order_)
        if (!info->IsMaxLevel() && info->IsComplete()) _completeInfo.insert(info);
    loaded_ = true;
}

void AchievementMod::Save() {
    // Before Load has run order_ is empty, and saving would replace the stored counts with an
    // empty document.
    if (!loaded_) return;
    auto doc = Json::JObject::New();
    for (const AchievementInfo* info : order_) {
        auto member = Json::JObject::New();
        member->Add("Progress", info->_progress);
        member->Add("Level", info->_level);
        doc->Add(info->Key, member);
    }
    SaveJson(kSaveKey, *doc);
}

AchievementInfo* AchievementMod::Find(std::string_view key) {
    const auto found = _achievementInfos.find(key);
    return found == _achievementInfos.end() ? nullptr : &found->second;
}

void AchievementMod::AddProgress(AchievementType type, int32_t param) {
    AchievementInfo* info = Find(AchievementKey(type, param));
    if (!info || info->IsMaxLevel()) return;
    ++info->_progress;
    // insert().second is true only if the info was not in the set yet, so the event is raised once
    // while a claim is waiting: with a target of 10, the tenth action raises it and the eleventh
    // does not.
    if (info->IsComplete() && _completeInfo.insert(info).second) AchievementComplete.Invoke();
}

std::vector<AchievementInfo*> AchievementMod::AchievementInfos() {
    // A copy is sorted, so Ordered() keeps the table order.
    std::vector<AchievementInfo*> list = order_;
    std::stable_sort(list.begin(), list.end(), [](const AchievementInfo* a, const AchievementInfo* b) {
        // Finished achievements need this separate test, as their rate is at least 1 and would put
        // them near the top. The rate is not capped either: 30 of 10 gives 3.0 and comes before 5
        // of 10 with 0.5.
        if (a->IsMaxLevel() != b->IsMaxLevel()) return !a->IsMaxLevel();
        return a->ProgressRate() > b->ProgressRate();
    });
    return list;
}

void AchievementMod::RemoveCompleteInfo(AchievementInfo* info) {
    _completeInfo.erase(info);
    // Raised after the erase, so a listener that asks ShowRedPoint() gets the new state.
    AchievementComplete.Invoke();
}

// The routine is started on the module, not on the clicked cell. Each claim starts its own, so two
// quick claims bring two refreshes.
void AchievementMod::RefreshAfterClaim() { StartRoutine(RaiseRefresh()); }

engine::Routine AchievementMod::RaiseRefresh() {
    co_await engine::WaitRealtime(0.5);
    EventManage::RefreshAchieve.Trigger();
}

}  // namespace UI
