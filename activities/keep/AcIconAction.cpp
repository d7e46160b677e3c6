/*
 * Turns a tab's selected state into motion and an open panel. OnClick stops the running tweens,
 * starts new ones towards the on or off look, then opens or closes the panel. The opened panel is
 * held only weakly in panel_, so one closed elsewhere leaves nothing to do here. CheckActive and
 * CheckRedPoint are separate queries on the activity's state that hide the icon or set its dot.
 */
#include "activities/keep/AcIconAction.h"

#include "activities/keep/KeepActivityExchageDialog.h"
#include "activities/keep/KeepActivityTaskDialog.h"
#include "activities/signin/DailySign.h"
#include "activities/signin/DailySignDialog.h"
#include "activities/signin/MonthSignDialog.h"
#include "activities/signin/MonthSignMod.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/UiTweens.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "minigames/lucky/LuckyGameInACDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AcIconAction, "AcIconAction");

void AcIconAction::Serialize(engine::Fields& f) {
    f("mainIcon", mainIcon);
    f("connect", connect);
    f("redPoint", redPoint);
    f("Iconnect", Iconnect);
    f("dialogType", dialogType);
}

void AcIconAction::KillAllTweener() {
    if (move.IsPlaying()) move.Kill(false);
    if (alpha.IsPlaying()) alpha.Kill(false);
}

void AcIconAction::OnClick(bool isOn) {
    // Stopped first, so a quick change of selection doesn't leave two tweens pulling the same
    // icon; the new ones start from wherever the old ones stopped.
    KillAllTweener();
    const float y = isOn ? kOnY : kOffY;
    if (mainIcon) move = engine::Tweens::LocalMoveY(mainIcon->transform(), y, kTweenTime);
    if (Iconnect) alpha = engine::UiTweens::Fade(Iconnect.get(), isOn ? 1.0f : 0.0f, kTweenTime);
    if (isOn) OpenDialog();
    else ClosePanel();
}

void AcIconAction::ClosePanel() {
    // The panel this tab opened, wherever it lies now: a reward dialog over it stays.
    std::shared_ptr<PlumeUI::UIGroup> panel = panel_.lock();
    // Forgotten before closing, so OpenedPanel no longer returns it while Close runs.
    panel_.reset();
    ModMenu* root = ModMenu::Ins();
    if (panel && root) root->Close(panel.get(), true);
}

void AcIconAction::OpenDialog() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    // The Show calls return no panel, so it is found by comparing the top group before and after.
    // This needs Show to put its group on the stack before it returns.
    const std::shared_ptr<PlumeUI::UIGroup> before = root->TopGroup();
    switch (dialogType) {
        case AcDialog::DaliySign: DailySignDialog::Show(true); break;
        case AcDialog::MonthSign: MonthSignDialog::Show(true); break;
        case AcDialog::LuckyGame: LuckyGameInACDialog::Show(); break;
        case AcDialog::KeepExchange: KeepActivityExchageDialog::Show(); break;
        case AcDialog::KeepTask: KeepActivityTaskDialog::Show(); break;
        case AcDialog::None: return;
    }
    std::shared_ptr<PlumeUI::UIGroup> after = root->TopGroup();
    // An unchanged top means nothing was opened; recording it would make ClosePanel close someone
    // else's dialog.
    if (after && after != before) panel_ = after;
}

// Missing storage hides a retention tab as well. The method only ever switches the icon off, never
// back on.
bool AcIconAction::CheckActive() {
    if (dialogType != AcDialog::KeepExchange && dialogType != AcDialog::KeepTask) return true;
    DataStorage* storage = DataStorage::Ins();
    if (storage && storage->IsLiucunExist()) return true;
    gameObject()->SetActive(false);
    return false;
}

void AcIconAction::CheckRedPoint(AcDialog acDialog) {
    // A call for another activity leaves this icon's dot untouched.
    if (acDialog != dialogType || !redPoint) return;
    bool shown = false;
    DataStorage* storage = DataStorage::Ins();
    switch (dialogType) {
        case AcDialog::DaliySign: shown = DailySign::Status() != DailyStatus::AlreadyGet; break;
        case AcDialog::MonthSign:
            if (MonthSignMod* month = MonthSignMod::Ins()) shown = month->CanMonthSign || month->CanUseMonthSignExtra();
            break;
        case AcDialog::KeepExchange: shown = storage && storage->AcCanExchange(); break;
        case AcDialog::KeepTask: shown = storage && storage->redpointliucunrenwu > 0; break;
        // These two have no condition of their own, so their dot is switched off.
        case AcDialog::LuckyGame:
        case AcDialog::None: break;
    }
    redPoint->SetActive(shown);
}

}  // namespace UI
