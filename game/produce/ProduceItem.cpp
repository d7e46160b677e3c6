/*
 * Draws one technology and sells its next level. UpdateCell binds the cell to a ProduceInfo it
 * does not own, and RefreshInfo redraws what depends on the level or on what the player can
 * afford. OnClick runs the upgrade and, on success, redraws this cell and raises the shared
 * RefreshBtn. Through it the other enabled cells redraw too, since the payment may have left them
 * short of their own price.
 */
#include "game/produce/ProduceItem.h"

#include <string>

#include "client/analytics/StatEvent.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/produce/ProduceInfo.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(ProduceItem, "ProduceItem");

void ProduceItem::Serialize(engine::Fields& f) {
    f("desText", desText);
    f("icon", icon);
    f("levelText", levelText);
    f("progress", progress);
    f("gainText", gainText);
    f("upBtn", upBtn);
    f("upBtnBg", upBtnBg);
    f("costIcon", costIcon);
    f("costText", costText);
    f("maxMark", maxMark);
    f("brushAnchor", brushAnchor);
}

void ProduceItem::Awake() {
    engine::Ref<ProduceItem> self(this);
    // Kept in a member so that OnDisable removes the same listener OnEnable added; it must be
    // filled before the first OnEnable. It holds a Ref and not the bare pointer, so a call after
    // the cell is gone does nothing.
    listener_ = GameEvent<ProduceItem*>::Listener([self](ProduceItem* item) {
        if (ProduceItem* cell = self.get()) cell->BtnRefresh(item);
    });
    if (upBtn)
        if (auto* button = upBtn->GetComponent<engine::Button>())
            button->onClick.AddListener([self] {
                if (ProduceItem* cell = self.get()) cell->OnClick();
            });
}

void ProduceItem::OnEnable() { RefreshBtn.Add(listener_); }
void ProduceItem::OnDisable() { RefreshBtn.Remove(listener_); }

void ProduceItem::UpdateCell(engine::RecyclingCell*, const std::any& data) {
    // The any must hold exactly a ProduceInfo*, as TechnologyDialog puts in; another type, even a
    // const pointer, throws std::bad_any_cast.
    info_ = std::any_cast<ProduceInfo*>(data);
    if (desText) desText->SetText(info_->Des());
    if (icon) icon->SetSprite(GameData::GetProduceIcon(info_->Data.ProduceType));
    RefreshInfo();
}

void ProduceItem::RefreshInfo() {
    // A cell can hear RefreshBtn before it has been given any data.
    if (!info_) return;
    const bool top = info_->IsMaxLevel();
    if (upBtn) upBtn->SetActive(!top);
    if (maxMark) maxMark->SetActive(top);
    if (levelText) levelText->SetText("LV." + std::to_string(info_->Level));
    // The cast keeps the division in floats: level 5 of 20 fills 0.25, where integers would give
    // 0. A MaxLevel of 0 shows an empty bar instead of dividing by zero.
    if (progress)
        progress->SetFillAmount(ProduceData::MaxLevel > 0 ? static_cast<float>(info_->Level) / ProduceData::MaxLevel : 0.0f);
    if (gainText) gainText->SetText(info_->GainDes());
    // At the top there is nothing left to buy and the button is hidden, so its price and colour
    // are left as they were.
    if (top) return;
    const Item cost = info_->UpCost();
    if (costIcon) {
        costIcon->SetSprite(GameData::GetItemIcon(cost.Type));
        costIcon->SetNativeSize();
    }
    if (costText) costText->SetText(std::to_string(cost.Amount));
    if (upBtnBg && GameData::Ins()) upBtnBg->SetColor(GameData::Ins()->BtnColor(cost.IsEnough()));
}

void ProduceItem::OnClick() {
    if (!info_) return;
    // Taken before Upgrade, because afterwards UpCost names the price of the following level.
    const Item paid = info_->UpCost();
    const OperateState state = info_->Upgrade();
    if (state == OperateState::NotEnough) {
        CommonTip::Show(Plume::Localization::LocalizedUtil::T("UI_PRODUCEITEM_ONCLICK"));
        return;
    }
    // Max ends here without a tip, a redraw or an event.
    if (state != OperateState::CanDo) return;
    if (info_->Data.type() == ProduceType::TreasureBoxUpperLimit) EventManage::AixinLimitChange.Trigger();
    CommonTip::Show(Plume::Localization::LocalizedUtil::T("UI_LANDITEM_UPGRADECLICK"));
    RefreshInfo();
    Utils::ShowBrush(brush_, brushAnchor ? brushAnchor.get() : transform());
    RefreshBtn.Invoke(this);
    // The analytics name the technology and the price just paid.
    GameClient::StatEvent::ProduceDialog.Trigger(
        GameClient::StatParams{{"生产类型", std::string(ProduceTypeName(info_->Data.type()))}});
    // Only power and diamonds have a spending event of their own; a level paid with coins or love
    // sends just the event above.
    if (paid.Type == ItemType::Power)
        GameClient::StatEvent::Power.Trigger(GameClient::StatParams{{"消耗生产能量", paid.Amount}});
    else if (paid.Type == ItemType::Diamond)
        GameClient::StatEvent::Diamond.Trigger(GameClient::StatParams{{"消耗生产钻石", paid.Amount}});
}

void ProduceItem::BtnRefresh(ProduceItem* item) {
    // The buyer has already redrawn itself in OnClick, so it skips its own event.
    if (item != this) RefreshInfo();
}

}  // namespace UI
