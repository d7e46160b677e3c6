/*
 * Shows one handbook task and pays its reward. The record's pro carries both progress and state:
 * claiming adds 100, so a finished task at 1 becomes 101. UpdateCell reads that value for the look
 * of the cell, and OnButtonGetClick reads it to choose between claiming and toggling the detail
 * view. A claim moves the record between the two lists in DataStorage, pays, and then raises the
 * event that makes IllustrationDialog bind its list again.
 */
#include "minigames/handbook/TujianTaskDataSet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "game/data/BigInteger.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"
#include "game/lands/LandMod.h"
#include "minigames/handbook/GenTaskContent.h"
#include "minigames/handbook/IllustrationDialog.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/ModAnimals.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(TujianTaskDataSet, "TujianTaskDataSet");

namespace {

// Just under 1, so a float sum that ends slightly short still counts as complete.
constexpr float kComplete = 0.99f;
// Lies between the two ranges of pro: open progress stays below it, and claimed values start at
// 100.
constexpr float kClaimed = 50.0f;

std::string RewardLabel(const TuJianTaskConfig& task) {
    std::string label = LocalizedUtil::T(task.ReWard);
    // The amount goes inside the label's closing bracket: ')' becomes a space, then the amount and
    // a new ')' are appended. Any fraction of the amount is dropped.
    if (task.ReWardType == 3) {
        std::replace(label.begin(), label.end(), ')', ' ');
        label = StringFormat::Format("{0} ×{1})", {label, Utils::FormatBigInt(BigInteger(static_cast<int64_t>(task.ReWardRange)))});
    }
    return label;
}

}  // namespace

void TujianTaskDataSet::Serialize(engine::Fields& f) {
    f("ReWardText", ReWardText);
    f("Name", Name);
    f("proText", proText);
    f("setPro", setPro);
    f("genTask", genTask);
    f("fin", fin);
    f("rPro", rPro);
    f("illustrationDialog", illustrationDialog);
    f("getBtn", getBtn);
}

void TujianTaskDataSet::Awake() {
    if (!getBtn) return;
    engine::Ref<TujianTaskDataSet> self(this);
    getBtn->onClick.AddListener([self] {
        if (TujianTaskDataSet* cell = self.get()) cell->OnButtonGetClick();
    });
}

// Turns the progress share back into a count of finished pairs, rounded to the nearest: 3 pairs at
// 0.667 give 2.0 + 0.5, cut to 2, so "2/3". The min holds the count at the total if pro exceeds 1.
std::string TujianTaskDataSet::ProgressText(const TuJianTaskData& task) {
    const int32_t pairs = task.taskConfig ? static_cast<int32_t>(task.taskConfig->Content.size() / 2) : 0;
    // A claimed task's progress holds the claim's 100 too.
    const float shown = task.pro > kClaimed ? 1.0f : task.pro;
    const int32_t done = static_cast<int32_t>(shown * static_cast<float>(pairs * 2) * 0.5f + 0.5f);
    return StringFormat::Format("{0}/{1}", {std::min(done, pairs), pairs});
}

void TujianTaskDataSet::UpdateCell(engine::RecyclingCell*, const std::any& data) {
    const auto* record = std::any_cast<TuJianTaskDataPtr>(&data);
    // Unusable data leaves the cell with its previous contents.
    if (!record || !*record || !(*record)->taskConfig) return;
    tuJianTaskData = *record;
    const TuJianTaskConfig& task = *tuJianTaskData->taskConfig;
    if (ReWardText) ReWardText->SetText(RewardLabel(task));
    if (Name) Name->SetText(LocalizedUtil::T(task.Name));
    pro = tuJianTaskData->pro;
    if (proText) proText->SetText(ProgressText(*tuJianTaskData));
    if (setPro) setPro->SetPro(pro);
    const bool claimed = tuJianTaskData->pro > 99.99f;
    if (fin) fin->SetActive(claimed);
    // Both states set a value, because a reused cell may still carry the other one's alpha; the
    // same holds for the height below.
    SetAlphaLow(claimed ? 0.7f : 1.0f);
    if (rPro) rPro->SetSizeDelta(engine::Vector2(rPro->sizeDelta().x, claimed ? 16.0f : 32.0f));
    // The detail view collapses only if the record differs from the one it already holds.
    if (genTask) genTask->InitObj(tuJianTaskData);
}

// Overwrites the alpha of each graphic found under the cell and keeps its colour, so a graphic's
// own transparency is not preserved.
void TujianTaskDataSet::SetAlphaLow(float alpha) {
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        engine::Color c = g->color();
        c.a = alpha;
        g->SetColor(c);
    }
}

void TujianTaskDataSet::OnButtonGetClick() {
    DataStorage* store = DataStorage::Ins();
    if (!tuJianTaskData || !store) return;
    auto& lists = store->GetTuJianTaskDatasbyType();
    auto& open = lists[false];
    // The record decides, not the cell's copy: a second tap before the list is bound again pays nothing.
    const bool isOpen = std::find(open.begin(), open.end(), tuJianTaskData) != open.end();
    // An unfinished or already claimed task makes the button open or close the detail view
    // instead.
    if (!isOpen || !(tuJianTaskData->pro > kComplete && tuJianTaskData->pro < kClaimed)) {
        if (genTask) genTask->GenorRemoveObj();
        return;
    }
    // A separate handle, because the cell may be bound to another record while the reward and the
    // event run.
    TuJianTaskDataPtr claimed = tuJianTaskData;
    claimed->pro += 100;
    // isOpen has shown that the record is in the list, so find cannot return end here.
    open.erase(std::find(open.begin(), open.end(), claimed));
    lists[true].push_back(claimed);
    // Read before the event, since binding the cell again would change the text.
    const std::string label = ReWardText ? ReWardText->text() : RewardLabel(*claimed->taskConfig);
    ApplyReward(*claimed->taskConfig, illustrationDialog.get());
    ShowGameTip(label);
    // Comes after the move between the lists, because the listener fills the scroller from them.
    EventManage::TujianTaskFin.Trigger();
    Utils::ShowInter("IlluBack");
}

// ReWardType picks the kind of reward, ReWardContent its target and ReWardRange its size. Without
// a DataStorage nothing is paid, and an unlisted type pays nothing.
void TujianTaskDataSet::ApplyReward(const TuJianTaskConfig& task, IllustrationDialog* dialog) {
    DataStorage* store = DataStorage::Ins();
    GameData* data = GameData::Ins();
    if (!store) return;
    switch (task.ReWardType) {
        case 1: {
            // The handbook closes before the animal is unlocked.
            if (dialog) dialog->Back();
            LandMod* lands = LandMod::Ins();
            if (!lands) break;
            // Searches only the group stored under key -1 and unlocks the first animal whose id
            // matches; an absent group or id unlocks nothing.
            auto rare = lands->animalData.find(-1);
            if (rare == lands->animalData.end()) break;
            for (AnimalInfo& kind : rare->second) {
                if (kind.Data.AnimalID == task.ReWardContent) {
                    kind.UnLock(false);
                    break;
                }
            }
            break;
        }
        case 2:
            // ReWardContent is an index into CoinAddBuff, so one out of range is ignored.
            if (task.ReWardContent >= 0 && task.ReWardContent < store->CoinAddBuff.size())
                store->CoinAddBuff.At(task.ReWardContent) += task.ReWardRange;
            break;
        case 3: {
            const BigInteger amount(static_cast<int64_t>(task.ReWardRange));
            if (!data) break;
            // Content 0 pays coins, 1 love and 2 diamonds; diamonds take a 32-bit count instead of
            // the BigInteger.
            if (task.ReWardContent == 0) data->ChangeCoin(amount);
            else if (task.ReWardContent == 1) data->ChangeLove(amount);
            else if (task.ReWardContent == 2) data->ChangeDiamond(static_cast<int32_t>(task.ReWardRange));
            break;
        }
        case 4: {
            store->LoveAddBuff += task.ReWardRange;
            const ModAnimals* animals = ModAnimals::Ins();
            const int32_t buff = animals ? animals->GetCurUnlockMagicalAnimBuff(static_cast<int>(MAnimalBuffType::AllAnimalLoveUp)) : 0;
            store->LoveAddBuff += 0.01f * static_cast<float>(buff);
            break;
        }
        case 5: store->TreasureBoxCD += task.ReWardRange; break;
        // The cast drops any fraction: 2.9 adds 2.
        case 6: store->DailyBusinessTimes += static_cast<int32_t>(task.ReWardRange); break;
        case 7: store->DoubleLovePer += task.ReWardRange; break;
        case 8: store->LoveTreasureBoxReward += task.ReWardRange; break;
        default: break;
    }
}

bool TujianTaskDataSet::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnButtonGetClick") return false;
    OnButtonGetClick();
    return true;
}

}  // namespace UI
