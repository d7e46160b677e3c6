/*
 * Draws one achievement into a list cell and claims its current level on a click. UpdateCell keeps
 * the AchievementInfo pointer it is given, RefreshInfo redraws the cell from it, and OnClick calls
 * Finish, redraws this cell at once and leaves the rest of the list to the delayed refresh of
 * AchievementMod. The cell does not own the info: it lives in the module's map, which Load clears.
 */
#include "activities/achievements/AchievementItem.h"

#include <string>

#include "activities/achievements/AchievementMod.h"
#include "client/analytics/StatEvent.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AchievementItem, "AchievementItem");

using Plume::Localization::LocalizedUtil;

void AchievementItem::Serialize(engine::Fields& f) {
    f("titleDes", titleDes);
    f("detailDes", detailDes);
    f("rewardAmountText", rewardAmountText);
    f("btnText", btnText);
    f("progressImg", progressImg);
    f("rewardIcon", rewardIcon);
    f("btnBg", btnBg);
    f("brushParent", brushParent);
}

void AchievementItem::Awake() {
    if (!btnBg) return;
    if (auto* button = btnBg->gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<AchievementItem> self(this);
        button->onClick.AddListener([self] {
            if (AchievementItem* cell = self.get()) cell->OnClick();
        });
    }
}

void AchievementItem::UpdateCell(engine::RecyclingCell*, const std::any& data) {
    info_ = std::any_cast<AchievementInfo*>(data);
    RefreshInfo();
}

void AchievementItem::RefreshInfo() {
    if (!info_) return;
    if (titleDes) titleDes->SetText(info_->TitleDes());
    if (detailDes) detailDes->SetText(info_->DetailDes());
    // Data() stays on the last row once every level is claimed, so a finished achievement still
    // shows its last reward.
    const Item& reward = info_->Data().RewardItem;
    if (rewardIcon) {
        rewardIcon->SetSprite(GameData::GetItemIcon(reward.Type));
        rewardIcon->SetNativeSize();
    }
    if (rewardAmountText) rewardAmountText->SetText("x" + std::to_string(reward.Amount));
    const bool finished = info_->IsMaxLevel();
    if (btnText)
        btnText->SetText(LocalizedUtil::T(finished ? "UI_ACHIEVEMENTITEM_REFRESHINFO" : "UI_ACHIEVEMENTITEM_REFRESHINFO_1"));
    // IsComplete() alone is not enough. With targets 10 and 50, a count of 50 and both levels
    // claimed, Data() is still the second row and 50 >= 50 holds, yet nothing is left to claim.
    const bool claimable = !finished && info_->IsComplete();
    if (btnBg) {
        if (GameData::Ins()) btnBg->SetColor(GameData::Ins()->BtnColor(claimable));
        if (auto* button = btnBg->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(claimable);
    }
    if (progressImg) progressImg->SetFillAmount(info_->ProgressRate());
}

void AchievementItem::OnClick() {
    if (!info_) return;
    // Read before Finish, which raises _level and so makes Data() return the next level's reward.
    const int64_t amount = info_->Data().RewardItem.Amount;
    if (!info_->Finish()) return;
    RefreshInfo();
    Utils::ShowBrush(brush_, brushParent ? brushParent.get() : transform());
    // By now _level is already raised, so the first claim of an achievement is reported below as
    // level 1.
    if (AchievementMod* mod = AchievementMod::Ins()) mod->RefreshAfterClaim();
    GameClient::StatEvent::AchevementDailog.Trigger(GameClient::StatParams{
        {"类型_" + std::string(AchievementTypeName(info_->Data().Type)), std::to_string(info_->_level)}});
    GameClient::StatEvent::Diamond.Trigger(GameClient::StatParams{{"获得成就钻石", amount}});
}

}  // namespace UI
