/*
 * Answers the BackFromReplace event with one routine that spans several frames. BackFromReplace
 * sets running_ before starting Replace, and every way out of Replace clears it again; an added
 * early exit that forgot this would block all later replacements. The coins are checked before the
 * old animal is touched, and the people count, messages and refresh come only after a successful
 * purchase.
 */
#include "world/animals/UICtrl.h"

#include "activities/guide/GuideMod.h"
#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/events/EventCenter.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "game/lands/SimpleLandItem.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(UICtrl, "UICtrl");

void UICtrl::Awake() {
    // The callback is kept in a member so that OnDestroy can remove the very listener added here.
    listener_ = CallBack<bool, OwnAnimalPtr, AnimalInfo*>(this, &UICtrl::BackFromReplace);
    EventCenter::AddListener(EventDefine::BackFromReplace, listener_);
}

void UICtrl::OnDestroy() { EventCenter::RemoveListener(EventDefine::BackFromReplace, listener_); }

void UICtrl::BackFromReplace(bool fromBoard, OwnAnimalPtr old, AnimalInfo* kind) {
    // One replacement at a time: a late or second answer changes nothing.
    if (running_ || !old || !kind) return;
    running_ = true;
    StartRoutine(Replace(fromBoard, std::move(old), kind), "Replace");
}

engine::Routine UICtrl::Replace(bool fromBoard, OwnAnimalPtr old, AnimalInfo* kind) {
    ModMenu* root = ModMenu::Ins();
    if (root) {
        root->Back(true);
        root->Back(true);
    }
    if (fromBoard) {
        if (InteractiveBoard* board = InteractiveBoard::Ins()) board->OnCloseBtnClick();
        co_await engine::Wait(kBoardCloseWait);
    } else if (root) {
        root->Back(true);
    }
    // Looked up after the wait, since a pointer taken before it could be stale by now.
    LandMod* lands = LandMod::Ins();
    ModAnimals* animals = ModAnimals::Ins();
    if (!lands || !animals) {
        running_ = false;
        co_return;
    }
    if (!GameData::CoinIsEnough(lands->AnimalCost())) {
        CommonTip::Show(LocalizedUtil::T("UI_ANIMALITEM_BUYCLICK_1"));
        running_ = false;
        co_return;
    }
    // The old kind's count drops in the land the animal lived on; a count already at 0 is logged
    // instead of going negative.
    if (LandInfo* land = lands->Find(old->land_id)) {
        for (AnimalInfo* oldKind : land->UnlockAnimals()) {
            if (oldKind->Data.AnimalID != old->animal_id) continue;
            if (oldKind->Amount <= 0) engine::Log::Error("出问题了");
            else oldKind->Amount -= 1;
            break;
        }
    }
    // The routine holds its own OwnAnimalPtr, so the name and likability can still be read below
    // after the deletion.
    animals->DeleteOneAnimal(old);
    if (!GameData::IsGuideDone)
        if (GuideMod* guide = GuideMod::Ins()) {
            guide->HideGuide(GuideStep::BuyAnimal1, -1);
            guide->HideGuide(GuideStep::BuyAnimal3, -1);
        }
    if (kind->Buy(true, old->animal_name) != OperateState::CanDo) {
        running_ = false;
        co_return;
    }
    lands->SetTotalPeople(lands->TotalPeople() - 1);
    CommonTip::Show(LocalizedUtil::T("REPLACEMENTDIALOG_BUYCLICK"));
    EventCenter::Broadcast(EventDefine::RefreshAllItem);
    if (SimpleLandItem* simple = SimpleLandItem::Ins()) simple->CheckAnimalRedPoint();
    GameClient::StatEvent::AnimalDialog.Trigger(GameClient::StatParams{{"购买动物", std::to_string(kind->Data.AnimalID)}});
    // The last animal in the list is taken as the one just bought, so nothing may be added between
    // Buy and here. An old likability of 80 hands on 40.
    if (OwnAnimalPtr fresh = animals->LastOne()) ModAnimals::ModifyOneAnimalLikability(*fresh, old->likability * 0.5f);
    running_ = false;
}

}  // namespace UI
