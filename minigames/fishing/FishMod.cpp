/*
 * Loads the fish tables, keeps the stock of fishing times and draws the fish for a throw. Load
 * validates the tables, restores the saved count and starts Regenerate, which ticks once a second.
 * DataRelateTime later credits the time spent away and sets the real countdown. The count lives
 * inside the JSON document that Save writes, so changes go through SetTimes, while the countdown
 * is a plain field that Save converts back into a period start.
 */
#include "minigames/fishing/FishMod.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "engine/math/Random.h"
#include "engine/services/Log.h"
#include "game/data/DataConfig.h"
#include "game/data/ModTime.h"

namespace UI {

namespace Json = Plume::Data::Json;

namespace {

// Rows of a fishing table; a row that does not read is logged with the table and its number and left out.
template <class Record, class Fn>
void ReadRows(const char* table, Fn&& add) {
    Json::JArrayPtr rows = DataConfig::GetLocalArray(table);
    for (int32_t i = 0; i < rows->Count(); ++i) {
        try {
            // The record is built and added inside the try, so a bad field and a rule broken in
            // the add callback both cost just this row.
            add(Record((*rows)[i]), i);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[FishMod] table \"") + table + "\" row " + std::to_string(i) + ": " + e.what());
        }
    }
}

bool IsInteger(const Json::JTokenPtr& token) {
    return token->Kind() == Json::JKind::Int || token->Kind() == Json::JKind::Long;
}

FishDataPtr PickOne(const std::vector<FishDataPtr>& list) {
    // An empty list has no valid index to draw, so it yields null before the random call.
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Default().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Falls back to the engine clock while the time module does not exist.
int64_t FishMod::Now() { return ModTime::Ins() ? ModTime::Ins()->TimeStamp() : engine::Clock::UnixSeconds(); }

void FishMod::AddFishTimesChanged(const void* owner, std::function<void(int32_t)> listener) {
    onFishTimesChanged_.emplace_back(owner, std::move(listener));
}

void FishMod::RemoveFishTimesChanged(const void* owner) {
    std::erase_if(onFishTimesChanged_, [owner](const auto& entry) { return entry.first == owner; });
}

void FishMod::RaiseChanged(int32_t times) const {
    auto listeners = onFishTimesChanged_;  // a listener may remove itself
    for (auto& [owner, fn] : listeners)
        if (fn) fn(times);
}

void FishMod::Awake() {
    BaseMod<FishMod>::Awake();
    // This handler and the reward handler capture this, so OnDestroy removes both before the base
    // class is torn down.
    ModTime::AddDayListener(DayStep::DayChecked, this, "FishMod", [this] { DataRelateTime(); });
    DataConfig::SetRewardHandler(ItemType::FishTimes, this,
                                 [this](int32_t amount, float, const std::any&) { AddFishTimes(amount); });
}

void FishMod::OnDestroy() {
    ModTime::RemoveDayListeners(this);
    DataConfig::RemoveRewardHandlers(this);
    BaseMod<FishMod>::OnDestroy();
}

void FishMod::ResetToDefaults(int64_t now) {
    auto doc = Json::JObject::New();
    doc->Set("Times", Json::JInt::New(FishCount));
    doc->Set("OffLineTime", Json::JLong::New(now));
    fishingTimes = doc;
}

void FishMod::Load() {
    LandFishDic.clear();
    FishDatas.clear();
    FishRatesDic.clear();
    // Until DataRelateTime has run for this load, Save must keep the loaded period start.
    related_ = false;

    std::set<int32_t> ids;
    std::set<std::string> names;
    ReadRows<FishData>("FishData", [&](FishData fish, int32_t) {
        // Ids and names are used as lookup keys elsewhere, so a row repeating either is rejected
        // and the earlier one stays.
        if (!ids.insert(fish.ID).second) throw std::runtime_error("fish id " + std::to_string(fish.ID) + " is not unique");
        if (!names.insert(fish.name).second) throw std::runtime_error("fish name \"" + fish.name + "\" is not unique");
        FishDatas[fish.Rare].push_back(std::make_shared<const FishData>(std::move(fish)));
    });
    // Needs the fish table read first, since the ids are checked against it. One unknown id drops
    // the whole area row.
    ReadRows<LandFishData>("LandFishData", [&](LandFishData land, int32_t) {
        for (int32_t id : land.FishIds)
            if (!ids.count(id)) throw std::runtime_error("fish id " + std::to_string(id) + " is not in \"FishData\"");
        // With duplicate areas the first row wins, as try_emplace leaves an existing entry alone;
        // the throw rates below follow the same rule.
        LandFishDic.try_emplace(land.MapArea, std::move(land.FishIds));
    });
    ReadRows<FishRateData>("FishRate", [&](FishRateData rate, int32_t) { FishRatesDic.try_emplace(rate.ThrowType, std::move(rate)); });

    const int64_t now = Now();
    std::string text;
    if (HasJson(kSaveKey, text)) {
        auto doc = GetJson(kSaveKey);
        // Both values must be integers, or the saved document is replaced by the defaults.
        const bool readable = doc->IsObject() && IsInteger((*doc)["Times"]) && IsInteger((*doc)["OffLineTime"]);
        if (readable) {
            fishingTimes = doc;
        } else {
            engine::Log::Error(std::string("[FishMod] saved \"") + kSaveKey +
                                   "\" does not hold integer \"Times\" and \"OffLineTime\"; starting with full fishing times");
            ResetToDefaults(now);
        }
    } else {
        ResetToDefaults(now);
    }
    // Read as 64-bit and clamped before narrowing: a saved -2 becomes 0 and 3000000000 becomes
    // 2147483647 instead of wrapping.
    SetTimes(static_cast<int32_t>(std::clamp<int64_t>((*fishingTimes)["Times"]->AsLong(), 0, std::numeric_limits<int32_t>::max())));

    // A reload must stop the previous countdown, or two would run and times would return twice as
    // fast.
    StopAllRoutines();
    StartRoutine(Regenerate(), "regenerate");
}

void FishMod::Save() {
    if (!fishingTimes) return;
    const int64_t now = Now();
    int64_t off = now;
    if (GetRemainFishingTimes() <= FishCount - 1) {
        // Before the offline recompute the countdown still holds its start value, which would put
        // the period start far ahead: keep the loaded one then.
        off = related_ ? now + (time - ResetTime) : OffLineTime();
    }
    fishingTimes->AsObject()->Set("OffLineTime", Json::JLong::New(off));
    SaveJson(kSaveKey, fishingTimes);
}

engine::Routine FishMod::Regenerate() {
    while (true) {
        // The large initial countdown keeps this loop from granting a time before DataRelateTime
        // has set the real one.
        if (GetRemainFishingTimes() <= FishCount - 1) {
            if (time <= 0) {
                AddFishTimes();
                // The new period loses its first second in this same pass, so grants come 300
                // ticks apart.
                time = ResetTime;
            }
            time -= 1;
        } else {
            // Held at a whole period while the stock is full, so spending a time starts from 300
            // seconds.
            time = ResetTime;
        }
        co_await engine::Wait(1.0);
    }
}

void FishMod::DataRelateTime() {
    related_ = true;
    const int32_t count = GetRemainFishingTimes();
    if (count > FishCount - 1) {
        time = ResetTime;
        return;
    }
    const int64_t elapsed = Now() - OffLineTime();
    if (elapsed < 0) {
        // The clock reads before the saved period start (set back): keep the count, start a period.
        time = ResetTime;
        return;
    }
    // Whole periods become times and the remainder shortens the next countdown. With 2 times and
    // 700 seconds elapsed, 700 / 300 + 2 gives 4 times, and 300 - 100 leaves 200 seconds. The sum
    // stays 64-bit, so a very long absence cannot overflow before the comparison.
    const int64_t e = elapsed / ResetTime + count;
    if (e < FishCount) {
        SetTimes(static_cast<int32_t>(e));
        time = ResetTime - elapsed % ResetTime;
    } else {
        SetTimes(FishCount);
        time = ResetTime;
    }
}

int32_t FishMod::GetRemainFishingTimes() const {
    // Without a document the stock counts as full, the same as the defaults.
    if (!fishingTimes) return FishCount;
    return (*fishingTimes)["Times"]->OptInt(FishCount);
}

int64_t FishMod::OffLineTime() const {
    if (!fishingTimes) return 0;
    return (*fishingTimes)["OffLineTime"]->OptLong(0);
}

void FishMod::SetTimes(int32_t times) {
    // Creates the document when nothing has been loaded, so the count always has somewhere to go.
    if (!fishingTimes) ResetToDefaults(Now());
    fishingTimes->AsObject()->Set("Times", Json::JInt::New(times));
}

int32_t FishMod::GetFishTiemsRemainTime() const {
    return static_cast<int32_t>(std::clamp<int64_t>(time, 0, std::numeric_limits<int32_t>::max()));
}

bool FishMod::SubtractFishTimes() {
    const int32_t count = GetRemainFishingTimes();
    if (count <= 0) return false;
    // Listeners run before the count is stored, so they must use the value passed to them;
    // GetRemainFishingTimes still returns the old one. Both AddFishTimes overloads keep this
    // order.
    RaiseChanged(count - 1);
    SetTimes(count - 1);
    return true;
}

bool FishMod::AddFishTimes() {
    const int32_t count = GetRemainFishingTimes();
    if (count > FishCount - 1) return false;
    RaiseChanged(count + 1);
    SetTimes(count + 1);
    return true;
}

bool FishMod::AddFishTimes(int32_t addCount) {
    // Added in 64 bits so that a large reward cannot overflow, and a negative addCount stops at 0.
    // Having 4 times and gaining 10 gives 14, and regrowth then pauses until the count falls below
    // 5.
    const int64_t sum = static_cast<int64_t>(GetRemainFishingTimes()) + addCount;
    const int32_t count = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    RaiseChanged(count);
    SetTimes(count);
    return true;
}

bool FishMod::FullFishTimes() {
    SetTimes(FishCount);
    time = ResetTime;
    // Unlike the other changes, this one stores the count and restarts the period before telling
    // the listeners.
    RaiseChanged(FishCount);
    return true;
}

FishDataPtr FishMod::GetFishByThrowType(MapArea mapArea, ThrowType type) const {
    // A throw type without a rate row is logged and draws from rarity 1.
    int32_t star = 1;
    if (auto rate = FishRatesDic.find(type); rate != FishRatesDic.end()) star = rate->second.GetStarByRandom();
    else engine::Log::Error("[FishMod] no \"FishRate\" row for throw type " + std::to_string(static_cast<int>(type)));
    // A static empty list gives the reference below something lasting to bind to. An unknown area
    // then matches no fish and falls through to the draw by rarity alone.
    static const std::vector<int32_t> kNone;
    auto area = LandFishDic.find(mapArea);
    const std::vector<int32_t>& areaIds = area != LandFishDic.end() ? area->second : kNone;
    auto inArea = [&](const FishDataPtr& fish) { return std::find(areaIds.begin(), areaIds.end(), fish->ID) != areaIds.end(); };

    std::vector<FishDataPtr> kept;
    auto rare = FishDatas.find(star);
    if (rare != FishDatas.end())
        for (const auto& fish : rare->second)
            if (inArea(fish)) kept.push_back(fish);
    if (!kept.empty()) return PickOne(kept);

    // The list is known to be empty here, so it is reused for the area's fish of every rarity.
    for (const auto& [r, list] : FishDatas)
        for (const auto& fish : list)
            if (inArea(fish)) kept.push_back(fish);
    if (!kept.empty()) {
        engine::Log::Warning("[FishMod] map area " + std::to_string(mapArea) + " has no fish of rarity " +
                             std::to_string(star) + "; drawing from its fish of any rarity");
        return PickOne(kept);
    }
    if (rare != FishDatas.end() && !rare->second.empty()) {
        engine::Log::Warning("[FishMod] map area " + std::to_string(mapArea) + " has no fish; drawing any fish of rarity " +
                             std::to_string(star));
        // The last fallback ignores the area and keeps only the drawn rarity.
        return PickOne(rare->second);
    }
    engine::Log::Error("[FishMod] no fish for map area " + std::to_string(mapArea) + " and rarity " + std::to_string(star));
    return nullptr;
}

FishDataPtr FishMod::GetRandomRareFishByFirstFishing() const {
    std::vector<FishDataPtr> golden;
    // Both conditions must hold: rarity 5 and the WheGol flag. FishGetDialog keeps the landed fish
    // when this returns null.
    if (auto rare = FishDatas.find(5); rare != FishDatas.end())
        for (const auto& fish : rare->second)
            if (fish->WheGol) golden.push_back(fish);
    if (golden.empty()) engine::Log::Error("[FishMod] \"FishData\" has no golden fish of rarity 5 for the first catch");
    return PickOne(golden);
}

FishDataPtr FishMod::FishById(int32_t id) const {
    // A plain scan over all rarities; Load rejects repeated ids, so the first match is the only
    // one.
    for (const auto& [rare, list] : FishDatas)
        for (const auto& fish : list)
            if (fish->ID == id) return fish;
    return nullptr;
}

}  // namespace UI
