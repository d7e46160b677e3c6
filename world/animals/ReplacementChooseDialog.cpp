/*
 * Lets the player mark one owned record of a kind and carries it to ReplacementChooseNextDialog.
 * OnUIShowArgs subscribes to RefreshAllReplaceItem and builds one stage 1 item per record. An
 * event carrying an item reaches Choose, which moves the mark and stores the record in
 * first_choose; confirming reads that field. The subscription is taken back in OnUIClose.
 */
#include "world/animals/ReplacementChooseDialog.h"

#include <any>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/events/EventCenter.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ReplacementChooseNextDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(ReplacementChooseDialog, "ReplacementChooseDialog");

void ReplacementChooseDialog::Show(int animalId) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(animalId)});
}

void ReplacementChooseDialog::Serialize(engine::Fields& f) {
    f("Scroller", Scroller);
    f("ConfirmBtn", ConfirmBtn);
    f("ReplacementBtn", ReplacementBtn);
}

bool ReplacementChooseDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnConfirmBtnClick") return false;
    OnConfirmBtnClick();
    return true;
}

void ReplacementChooseDialog::OnUIShowArgs(int animalId) {
    cur_animal_id = animalId;
    if (ConfirmBtn) ConfirmBtn->SetActive(true);
    if (ReplacementBtn) ReplacementBtn->SetActive(false);
    engine::Ref<ReplacementChooseDialog> self(this);
    // The callback holds a Ref and tests it, so an event that arrives after the dialog is
    // destroyed does nothing.
    listener_ = CallBack<std::shared_ptr<ReplaceItemInfo>>([self](std::shared_ptr<ReplaceItemInfo> item) {
        if (self) self->Choose(item);
    });
    EventCenter::AddListener(EventDefine::RefreshAllReplaceItem, listener_);
    listening_ = true;
    replacement_list.clear();
    if (ModAnimals* animals = ModAnimals::Ins()) {
        int i = 0;
        for (const OwnAnimalPtr& record : animals->GetSameOneAnimal(animalId)) {
            auto item = std::make_shared<ReplaceItemInfo>();
            // Ids are positions in this list (0, 1, 2...), which makes them unique here and lets
            // Choose compare by id.
            item->item_dynamic_id = item->item_fixed_id = i++;
            item->choose_stage = 1;
            item->OwnAnimal = record;
            replacement_list.push_back(item);
        }
    }
    if (Scroller) Scroller->Initialize();
    Refill();
}

void ReplacementChooseDialog::Refill() {
    if (!Scroller) return;
    auto list = std::make_shared<SimpleDataList>();
    for (const auto& item : replacement_list) list->push_back(item);
    // The list is new but shares the items, so the choosed flags set by Choose reach the scroller
    // with it.
    Scroller->SetDatas(list);
}

void ReplacementChooseDialog::Choose(const std::shared_ptr<ReplaceItemInfo>& chosen) {
    if (!chosen) return;
    for (const auto& item : replacement_list) {
        // Assigning the comparison also clears the previous mark: with ids 0 to 2 and 1 chosen,
        // the flags become false, true, false.
        item->choosed = item->item_dynamic_id == chosen->item_dynamic_id;
        if (item->choosed) first_choose = item->OwnAnimal;
    }
    Refill();
}

void ReplacementChooseDialog::OnConfirmBtnClick() {
    if (ReplacementChooseNextDialog::IsOpen()) return;
    if (!first_choose) {
        CommonTip::Show(LocalizedUtil::T("REPLACEMENTCHOOSEDIALOG_ONCONFIRMBTNCLICK"));
        return;
    }
    ModAnimals* animals = ModAnimals::Ins();
    // Checked before opening, so the next dialog is not shown with no kind to offer.
    if (!animals || animals->GetChooseNextAnimals(*first_choose).empty()) {
        CommonTip::Show(LocalizedUtil::T("INTERACTIVEBOARD_ONREPLACEBTNCLICK"));
        return;
    }
    ReplacementChooseNextDialog::Show(first_choose, false);
}

void ReplacementChooseDialog::OnUIClose() {
    if (listening_) EventCenter::RemoveListener(EventDefine::RefreshAllReplaceItem, listener_);
    listening_ = false;
}

}  // namespace UI
