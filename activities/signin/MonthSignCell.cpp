/*
 * Draws one day of the monthly calendar and handles its tap. The cell keeps only its day index;
 * state and reward are read from `MonthSignMod` on each fill and tap. A tap signs today's cell
 * directly, or plays a video for a missed day and lets `MadeUp` finish. Success raises
 * `MonthDaySign`, on which the open calendar can refill its cells.
 */
#include "activities/signin/MonthSignCell.h"

#include <cmath>
#include <sstream>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/DataConfig.h"
#include "game/data/EventManage.h"
#include "game/data/Utils.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(MonthSignCell, "MonthSignCell");

void MonthSignCell::Serialize(engine::Fields& f) {
    f("Get", Get);
    f("Reissue", Reissue);
    f("line", line);
    f("BG", BG);
    f("Icon", Icon);
    f("Day", Day);
    f("Reward", Reward);
}

void MonthSignCell::Awake() {
    engine::Ref<MonthSignCell> self(this);
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([self] {
            if (MonthSignCell* cell = self.get()) cell->OnClick();
        });
    }
}

// `CompWay` 1 means that the amount is computed from the reward's type and value; with other
// settings the configured value is shown as it stands.
std::string MonthSignCell::RewardText(const MonthSignCellData& cell) {
    if (cell.CompWay == 1)
        return Utils::FormatBigInt(DataConfig::GetAdValue(static_cast<ItemType>(cell.RewardType), cell.RewardValue));
    std::ostringstream out;
    out << cell.RewardValue;
    return out.str();
}

// Can be called again at any time to bring the cell up to date. An index outside the month returns
// before `data` changes, so the cell keeps its former day.
void MonthSignCell::Fill(int index) {
    MonthSignMod* mod = MonthSignMod::Ins();
    if (!mod) return;
    auto& cells = mod->MonthSignCellDatas();
    if (index < 0 || index >= static_cast<int>(cells.size())) return;
    data = index;
    const MonthSignCellData& cell = cells[index];
    const bool signedNow = cell.State == Signed;
    if (Get) {
        const bool wasShown = Get->activeSelf();
        Get->SetActive(signedNow);
        // The mark shrinks from double to normal size only when the cell newly becomes signed.
        // Refilling a cell that already showed it doesn't replay the effect, so `wasShown` is read
        // before `SetActive` and `shownState_` is updated afterwards.
        if (signedNow && (!wasShown || shownState_ != Signed)) {
            Get->transform()->SetLocalScale(engine::Vector3(2, 2, 2));
            engine::Tweens::Scale(Get->transform(), 1.0f, 0.5f);
        }
    }
    shownState_ = cell.State;
    if (Reissue) Reissue->SetActive(cell.State == MakeUp);
    const engine::Color colour = signedNow ? engine::Color{0.7f, 0.7f, 0.7f, 1} : engine::Color{1, 1, 1, 1};
    if (BG) BG->SetColor(colour);
    if (Day) {
        Day->SetColor(colour);
        Day->SetText(std::to_string(index + 1));
    }
    if (line) line->SetActive(cell.State == TodayOpen || cell.State == MakeUp);
    if (Reward) Reward->SetText(RewardText(cell));
    if (Icon) {
        Icon->SetSprite(mod->GetAwardSprite(cell.RewardType));
        Icon->SetPreserveAspect(true);
    }
}

// `data` is -1 until the first successful `Fill`, and a tap before that does nothing.
void MonthSignCell::OnClick() {
    MonthSignMod* mod = MonthSignMod::Ins();
    if (!mod || data < 0) return;
    // A run into a later month starts that month's calendar before the tap is read.
    mod->CheckMonth();
    // Fetched after `CheckMonth`, which may have started a new calendar; the size check below then
    // applies to the new month's cells.
    auto& cells = mod->MonthSignCellDatas();
    if (data >= static_cast<int>(cells.size())) return;
    const MonthSignCellData& cell = cells[data];
    if (cell.State == TodayOpen) {
        // The events follow only a sign that the module accepted, so a refused tap causes no
        // refresh.
        if (!mod->Sign(cell)) return;
        EventManage::RedPointAction.Trigger();
        EventManage::MonthDaySign.Trigger();
    } else if (cell.State == MakeUp) {
        if (!mod->CanUseMonthSignExtra()) {
            CommonTip::Show(LocalizedUtil::T("MONTHSIGNCELL_CLICK"));
            return;
        }
        if (Utils::VideoPending()) return;
        // The callback takes the day index by value and not the cell, so `MadeUp` can look the day
        // up afresh without touching this object.
        const int index = data;
        Utils::ShowVideo(engine::Ref<engine::Object>(this), [index] { MadeUp(index); });
    }
}

void MonthSignCell::MadeUp(int index) {
    MonthSignMod* mod = MonthSignMod::Ins();
    if (!mod) return;
    auto& cells = mod->MonthSignCellDatas();
    if (index < 0 || index >= static_cast<int>(cells.size())) return;
    // The module checks the cell again: a doubled or late answer pays once.
    if (!mod->SignExtra(cells[index])) return;
    EventManage::MonthDaySign.Trigger();
    EventManage::RedPointAction.Trigger();
}

}  // namespace UI
