/*
 * Checks and books the bamboo economy of the retention week: signing pays in, claims of finished
 * tasks pay in, exchanges take out. The balance is `zhuziCount` in the DataStorage singleton,
 * which also holds the sign, claim and exchange progress, so the functions keep no state of their
 * own. Claims and exchanges run in two steps: `Claim` or `Pay` checks and books, and after a true
 * result the caller runs `ClaimDone` or `Grant`. The remaining functions turn a task order into a
 * tracker task and build display texts.
 */
#include "activities/keep/KeepRules.h"

#include <algorithm>

#include "activities/tasks/FishTaskPlace.h"
#include "activities/tasks/FishTaskPlace2.h"
#include "activities/tasks/FishTaskTarget.h"
#include "activities/tasks/InteractionTask.h"
#include "activities/tasks/TaskController.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/tools/Tools.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/ModTime.h"
#include "game/data/Utils.h"
#include "game/lands/LandMod.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

namespace {

// Searches only the list under key -1 of the park's animal data. The result points into that list,
// so use it at once and don't keep it across changes to the list. Null stands for no park, no such
// list or no such kind. `Pay` uses it as a check and `Grant` searches again for the unlock.
AnimalInfo* FindPanda() {
    LandMod* lands = LandMod::Ins();
    if (!lands) return nullptr;
    auto it = lands->animalData.find(-1);
    if (it == lands->animalData.end()) return nullptr;
    for (AnimalInfo& kind : it->second)
        if (kind.Data.AnimalID == KeepRules::kPandaId) return &kind;
    return nullptr;
}

}  // namespace

// `signTimes` is both the number of signed cells and the index of the next one: at 3, only index 3
// signs. Of the refusals, only a used-up `canSign` shows a tip; a wrong index or an absent storage
// returns false silently.
bool KeepRules::Sign(int32_t index) {
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return false;
    if (!storage->canSign) {
        ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_DAILYSIGN"));
        return false;
    }
    if (index != storage->signTimes) return false;
    const std::vector<KeepAcData>& rows = storage->GetKeepAcDatas();
    // Still needed after the match with `signTimes`: with seven rows all signed, index 7 matches
    // but has no row. The negative test comes first because the cast would turn -1 into a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return false;
    storage->signTimes += 1;
    // The sum is made in 64 bits so that it can't wrap before the clamp: 2147483640 + 20 gives
    // 2147483660, which a 32-bit sum could not hold.
    storage->zhuziCount = ClampToInt32(static_cast<int64_t>(storage->zhuziCount) + rows[static_cast<size_t>(index)].LoginGet);
    storage->canSign = false;
    // Both events come after the storage is updated, so listeners that read it find the new
    // balance and the cell already signed.
    EventManage::KeepSign.Trigger();
    EventManage::zhuziCountChange.Trigger(GameClient::EventArgs{std::any(true)});
    return true;
}

// Splits `dayId` into a day row and one of its two tasks: 7 gives row 3 (7 / 2) and, as 7 % 2 is
// 1, the second task. Everything that can refuse runs before the first write, so a false result
// leaves balance and flags as they were.
bool KeepRules::Claim(int32_t dayId) {
    DataStorage* storage = DataStorage::Ins();
    if (!storage || dayId < 0 || dayId >= 2 * DataConfig::kKeepDays) return false;
    const int32_t d = dayId / 2;
    // `constday` counts the open days, so rows 0 to `constday` - 1 can be claimed: with 3, slots 0
    // to 5 pass and slot 6 (row 3) is still ahead.
    if (d >= storage->constday) {
        ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_ONTASKFINBUTTONCLICK"));
        return false;
    }
    std::vector<KeepAcData>& rows = storage->GetKeepAcDatas();
    if (static_cast<size_t>(d) >= rows.size()) return false;
    KeepAcData& row = rows[static_cast<size_t>(d)];
    const bool first = dayId % 2 == 0;
    if (first ? row.isrw1Fin : row.isrw2Fin) {
        ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_ONTASKFINBUTTONCLICK_1"));
        return false;
    }
    // Progress is stored per task slot and read with `dayId`, while the claim marks below are
    // stored per day row and use `d`. Mixing the two indexes would read another task's count.
    if (storage->KeepAcTaskFinSit.Get(dayId) < (first ? row.rw1FinTimes : row.rw2FinTimes)) {
        ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_ONTASKFINBUTTONCLICK_3"));
        return false;
    }
    storage->zhuziCount =
        ClampToInt32(static_cast<int64_t>(storage->zhuziCount) + (first ? row.rw1Reward : row.rw2Reward));
    // A claim is recorded twice: in the row's flag, which the check above reads, and in the
    // storage's `rw1` or `rw2` under the day row. Keep both in step; without the row's flag the
    // same task would pay again on the next call.
    if (first) {
        row.isrw1Fin = true;
        storage->rw1.Set(d, true);
    } else {
        row.isrw2Fin = true;
        storage->rw2.Set(d, true);
    }
    return true;
}

// Checks nothing itself, so call it once for each true result of `Claim`; a further call would
// lower the count for a task that was not claimed.
void KeepRules::ClaimDone() {
    ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_ONTASKFINBUTTONCLICK_2"));
    if (DataStorage* storage = DataStorage::Ins()) storage->redpointliucunrenwu = std::max(0, storage->redpointliucunrenwu - 1);
}

// Books the price of the row's current offer and leaves the handing out to `Grant`. `reward` is
// written only on success, so after a refusal it still holds the caller's value.
bool KeepRules::Pay(int32_t row, BigInteger& reward) {
    DataStorage* storage = DataStorage::Ins();
    DataConfig* config = DataConfig::Ins();
    const AcExchangeData* table = config ? config->GetAcExchangeData() : nullptr;
    if (!storage || !table || row < 0 || row >= DataConfig::kExchangeRows) return false;
    // The number of exchanges already made in this row picks the offer. At 2 the row's offer 2 is
    // sought, and paying stores 3 for the next call; when no offer is found for the number, the
    // row is sold out.
    const int32_t k = storage->KeepACRewardGet.Get(row);
    const AcExchangeData::Offer* offer = table->Find(row, k);
    if (!offer) {
        ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_GETPANDAINMAIN"));
        return false;
    }
    if (storage->zhuziCount < offer->right) {
        ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_GETPANDAINMAIN_2"));
        return false;
    }
    // Only the panda depends on something in the park, so it is looked up before the bamboo is
    // taken; otherwise the player could pay for an unlock that `Grant` can't carry out. This
    // refusal goes to the log and shows no tip.
    if (row == 0 && !FindPanda()) {
        engine::Log::Error("[KeepActivity] the panda exchange needs animal kind " + std::to_string(kPandaId) +
                           " among the rare kinds, and the park has none; nothing is taken");
        return false;
    }
    reward = offer->left;
    // `right` is the price and `left` the reward. The balance was checked against the price above,
    // so this can't take it below zero.
    storage->zhuziCount -= offer->right;
    storage->KeepACRewardGet.Set(row, k + 1);
    return true;
}

// Gives without checking, so call it once after a successful `Pay`, with the same row and the
// reward it returned; a second call would give again. Row 0 doesn't use `reward`, and a row
// outside 0 to 3 does nothing.
void KeepRules::Grant(int32_t row, const BigInteger& reward) {
    GameData* data = GameData::Ins();
    switch (row) {
        case 0:
            if (AnimalInfo* panda = FindPanda()) panda->UnLock(false);
            ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_GETPANDAINMAIN_1"));
            break;
        case 1:
            if (data) data->ChangeCoin(reward);
            ShowGameTip(RewardTip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK", reward));
            break;
        case 2:
            if (data) data->ChangeLove(reward);
            ShowGameTip(RewardTip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK_1", reward));
            break;
        case 3:
            if (data) data->ChangeDiamond(reward.ToInt32());
            ShowGameTip(RewardTip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK_2", reward));
            break;
        default: break;
    }
}

// Each kind reads only its own fields of the order, plus the shared `times` and `reflect`. The
// caller owns the new task; a kind without a case gives null.
std::unique_ptr<Assets::Game::Scripts::TaskSystem::Task> KeepRules::MakeTrackerTask(const KeepTaskOrder& order) {
    namespace TS = Assets::Game::Scripts::TaskSystem;
    using K = KeepTaskOrder::Kind;
    switch (order.kind) {
        case K::FishTaskPlace: return std::make_unique<TS::FishTaskPlace>(order.place, order.times, order.reflect);
        case K::FishTaskTarget: return std::make_unique<TS::FishTaskTarget>(order.rarity, order.times, order.reflect);
        case K::FishTaskPlace2: return std::make_unique<TS::FishTaskPlace2>(order.times, order.reflect);
        case K::InteractionTask: {
            using T = TS::InteractionTask::TargetType;
            // The starting value also covers a target without a case below: such an order becomes
            // a task for any animal.
            T target = T::AnyOne;
            switch (order.target) {
                case KeepTaskOrder::Target::AnyOne: target = T::AnyOne; break;
                case KeepTaskOrder::Target::isAppoint: target = T::isAppoint; break;
                case KeepTaskOrder::Target::isCatorDog: target = T::isCatorDog; break;
                case KeepTaskOrder::Target::isSpecial: target = T::isSpecial; break;
            }
            return std::make_unique<TS::InteractionTask>(order.interaction, target, order.times, order.reflect, order.animalId);
        }
    }
    return nullptr;
}

// Builds the task only when a tracker is there to take it, so one null check covers both an absent
// tracker and an unknown kind. Ownership then moves to the tracker.
bool KeepRules::HandToTracker(const KeepTaskOrder& order) {
    auto* tracker = Assets::Game::Scripts::TaskSystem::TaskController::Ins();
    std::unique_ptr<Assets::Game::Scripts::TaskSystem::Task> task = tracker ? MakeTrackerTask(order) : nullptr;
    if (!task) return false;
    tracker->Add(std::move(task));
    return true;
}

std::string KeepRules::RewardTip(const char* key, const BigInteger& amount) {
    return LocalizedUtil::T(key, Utils::FormatBigInt(amount));
}

// Without a clock the time counts as 0, so the whole deadline value is formatted as time left. A
// passed deadline is held at zero: deadline 1000 at time 1300 gives -300, shown as 0.
std::string KeepRules::Countdown() {
    ModTime* clock = ModTime::Ins();
    const int64_t now = clock ? clock->TimeStamp() : 0;
    return Tools::TimeFormat(std::max<int64_t>(0, DataStorage::GetKeepacDeadLine() - now));
}

// Reaching the target already counts as done: 4 of 5 takes the `below` colour, 5 of 5 the
// `reached` one. The text's placeholders are filled in the order colour, count, target.
std::string KeepRules::TaskLine(int32_t taskId, int32_t count, int32_t target, const char* below, const char* reached) {
    return LocalizedUtil::T("KeepAc_Task_" + std::to_string(taskId), std::string(count < target ? below : reached), count,
                            target);
}

}  // namespace UI
