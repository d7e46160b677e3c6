/*
 * Shows one animal kind for sale and carries out the purchase. SetInfo binds the row to a kind and
 * its land, and RefreshInfo works out from them whether the kind is unlocked, how full the land is
 * and which buttons show. BuyClick relies on the values RefreshInfo stored, so a row must be
 * refreshed after anything that changes them. While enabled, the row also follows the price, the
 * player's coins and the free grants through listeners that OnDisable takes off again.
 */
#include "world/animals/AnimalItem.h"

#include "activities/guide/GuideMod.h"
#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Layout.h"
#include "foundation/events/EventCenter.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "game/lands/SimpleLandItem.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/ReplacementChooseDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(AnimalItem, "AnimalItem");

void AnimalItem::Serialize(engine::Fields& f) {
    f("unlockObj", unlockObj);
    f("lockObj", lockObj);
    f("upBtn", upBtn);
    f("maxBtn", maxBtn);
    f("replacementBtn", replacementBtn);
    f("icon", icon);
    f("btnBg", btnBg);
    f("animalName", animalName);
    f("gainText", gainText);
    f("amountText", amountText);
    f("lockNeed", lockNeed);
    f("buyCostText", buyCostText);
}

bool AnimalItem::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "BuyClick") BuyClick();
    else if (method == "OnReplaceBtnClick") OnReplaceBtnClick();
    else return false;
    return true;
}

void AnimalItem::SetInfo(AnimalInfo* kind, LandInfo* land) {
    // Both pointers are borrowed and must stay valid while the row is bound. A null kind unbinds
    // it: the old texts stay on screen, but refreshing, buying and replacing do nothing.
    _info = kind;
    _landInfo = land;
    if (!kind) return;
    if (animalName) animalName->SetText(kind->Name());
    if (icon) {
        icon->SetSprite(GameData::GetAnimalIcon(kind->Data.AnimalID));
        icon->SetNativeSize();
    }
    RefreshInfo();
}

float AnimalItem::GainPercent() {
    // In single precision, as the table's factor is kept: 1.03 shows as 103, not 102.999997.
    return static_cast<float>(GameData::BaseAnimalGain) * 100.0f;
}

void AnimalItem::RefreshInfo() {
    if (!_info || !_landInfo) return;
    const GlobalData* global = GlobalData::Ins();
    // Both numbers are for the whole land, not this kind: with 3 counted animals of one kind and 2
    // of another, each of their rows holds 5. A missing GlobalData gives a capacity of 0, so
    // nothing is offered.
    cur_own_num = _landInfo->AnimalInfos ? AnimalInfo::OwnedCount(*_landInfo->AnimalInfos) : 0;
    cur_evoLevel_max_num = global ? global->GetCurLandMaxNum(_landInfo->Data.ID, _landInfo->EvolveLevel) : 0;
    // Two conditions: the land itself is open, and it has evolved at least to the kind's Limit.
    _isUnlock = _landInfo->IsUnlock && _landInfo->EvolveLevel >= _info->Data.Limit;
    if (unlockObj) unlockObj->SetActive(_isUnlock);
    if (lockObj) lockObj->SetActive(!_isUnlock);
    if (upBtn && !_isUnlock) upBtn->SetActive(false);
    if (_isUnlock) {
        if (gainText) gainText->SetText(LocalizedUtil::T("UI_ANIMALITEM_REFRESHINFO", GainPercent()));
        if (amountText) amountText->SetText(LocalizedUtil::T("yyy_1") + std::to_string(_info->Amount));
        const bool offer = _info->CanOffer(cur_own_num, cur_evoLevel_max_num);
        if (upBtn) upBtn->SetActive(offer);
        // The two buttons exclude each other: with 5 of 5 places taken the offer is false, so
        // upBtn hides and maxBtn shows.
        if (maxBtn) maxBtn->SetActive(!offer);
        if (replacementBtn) replacementBtn->SetActive(_info->Amount > 0);
        // The order matters: both calls read _isUnlock set above, and CoinChange compares the
        // coins with the price that SetAnimalCost has just fetched.
        SetAnimalCost();
        CoinChange();
    } else if (lockNeed) {
        // The nearest obstacle is named: a closed land shows its own name, while an open one at
        // level 2 with a kind of Limit 3 shows level 3.
        const std::string need = _landInfo->IsUnlock ? LocalizedUtil::T("EvolveLevel", _info->Data.Limit) : _landInfo->Name();
        lockNeed->SetText(LocalizedUtil::T("UI_ANIMALITEM_SETINFO", need));
    }
}

void AnimalItem::SetAnimalCost() {
    if (!_isUnlock) return;
    // Without the lands module the last known price stays.
    if (LandMod* lands = LandMod::Ins()) _animalCost = lands->AnimalCost();
    if (buyCostText) {
        buyCostText->SetText(Utils::FormatBigInt(_animalCost));
        // The text's width changes with the price, so the fitter is run at once for the new text.
        if (auto* fitter = buyCostText->gameObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetLayoutHorizontal();
    }
}

void AnimalItem::CoinChange() {
    GameData* data = GameData::Ins();
    if (!data || !btnBg) return;
    // The colour follows the kind's own limit, not the land's room.
    const bool canPay = _isUnlock && _info && _info->Amount < _info->Data.MaxAmount && GameData::CoinIsEnough(_animalCost);
    btnBg->SetColor(data->BtnColor(canPay));
}

void AnimalItem::BuyClick() {
    // Buy leaves the capacity to its caller, so this is where it is enforced. A click on a locked
    // or full row ends here without a tip.
    if (!_info || !_isUnlock || !_info->CanOffer(cur_own_num, cur_evoLevel_max_num)) return;
    if (!GameData::IsGuideDone)
        if (GuideMod* guide = GuideMod::Ins()) {
            guide->HideGuide(GuideStep::BuyAnimal1, -1);
            guide->HideGuide(GuideStep::BuyAnimal3, -1);
        }
    // Buy has already committed the new count when it returns CanDo, so the refresh that follows
    // shows it. Every other result changes nothing here but the tip.
    if (_info->Buy(false, "") == OperateState::CanDo) {
        CommonTip::Show(LocalizedUtil::T("UI_ANIMALITEM_BUYCLICK"));
        BuyActionAnim(true);
    } else {
        CommonTip::Show(LocalizedUtil::T("UI_ANIMALITEM_BUYCLICK_1"));
    }
}

void AnimalItem::BuyActionAnim(bool purchase) {
    RefreshInfo();
    // One more animal takes up room for the land's other kinds too, and each row keeps its own
    // copy of the count, so the land sections are told to refresh theirs.
    EventCenter::Broadcast(EventDefine::RefreshAllItem);
    if (SimpleLandItem* simple = SimpleLandItem::Ins()) simple->CheckAnimalRedPoint();
    // Only a purchase is one: a free unlock refreshes every row without counting a purchase each.
    if (purchase && _info)
        GameClient::StatEvent::AnimalDialog.Trigger(GameClient::StatParams{{"购买动物", std::to_string(_info->Data.AnimalID)}});
}

void AnimalItem::OnReplaceBtnClick() {
    if (_info) ReplacementChooseDialog::Show(_info->Data.AnimalID);
}

void AnimalItem::OnEnable() {
    // The callbacks hold a Ref and test it before use, so a call that comes after the row is gone
    // does nothing.
    engine::Ref<AnimalItem> self(this);
    finListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (self) self->BuyActionAnim(false);
    });
    costListener_ = GameClient::Delegate<>([self] {
        if (self) self->SetAnimalCost();
    });
    coinListener_ = GameClient::Delegate<const BigInteger&, const BigInteger&>([self](const BigInteger&, const BigInteger&) {
        if (self) self->CoinChange();
    });
    // The listeners are kept as members because OnDisable has to hand back the same ones to remove
    // them.
    EventManage::FinAnimRa.Register(finListener_);
    if (LandMod* lands = LandMod::Ins()) lands->AnimalCostChange.Add(costListener_);
    if (GameData* data = GameData::Ins()) data->CoinChange.Add(coinListener_);
    listening_ = true;
}

void AnimalItem::OnDisable() {
    // The flag lets a disable without a matching enable pass without removing anything.
    if (!listening_) return;
    listening_ = false;
    EventManage::FinAnimRa.Remove(finListener_);
    if (LandMod* lands = LandMod::Ins()) lands->AnimalCostChange.Remove(costListener_);
    if (GameData* data = GameData::Ins()) data->CoinChange.Remove(coinListener_);
}

}  // namespace UI
