/*
 * Offers the kinds that the record from the first step can turn into, and hands both records to
 * ReplacementDialog. Show refuses a second dialog through the static uiSelf, which OnDestroy
 * clears. OnUIShowArgs raises GlobalData::replacement_next, subscribes to
 * RefreshAllReplaceItemNext and fills the list; OnUIClose undoes the flag and the subscription. In
 * between, Choose keeps the picked candidate in second_choose for the replace button.
 */
#include "world/animals/ReplacementChooseNextDialog.h"

#include <any>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/events/EventCenter.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GlobalData.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ReplacementDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(ReplacementChooseNextDialog, "ReplacementChooseNextDialog");

// A weak_ptr that was never assigned counts as expired, so this is false before the first Show.
bool ReplacementChooseNextDialog::IsOpen() { return !uiSelf.expired(); }

void ReplacementChooseNextDialog::Show(const OwnAnimalPtr& record, bool inInteractive) {
    ModMenu* root = ModMenu::Ins();
    if (!root || IsOpen()) return;
    // The values follow the parameter order of OnUIShowArgs: the record, then the interactive
    // flag.
    uiSelf = root->Overlay({kTemplate}, {std::any(record), std::any(inInteractive)});
}

void ReplacementChooseNextDialog::Serialize(engine::Fields& f) { f("Scroller", Scroller); }

bool ReplacementChooseNextDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnReplaceBtnClick") return false;
    OnReplaceBtnClick();
    return true;
}

void ReplacementChooseNextDialog::OnUIShowArgs(OwnAnimalPtr record, bool inInteractive) {
    GlobalData::replacement_next = true;
    engine::Ref<ReplacementChooseNextDialog> self(this);
    // This listens to a different event from the first dialog's, so a pick in one list does not
    // move the mark in the other.
    listener_ = CallBack<std::shared_ptr<ReplaceItemInfo>>([self](std::shared_ptr<ReplaceItemInfo> item) {
        if (self) self->Choose(item);
    });
    EventCenter::AddListener(EventDefine::RefreshAllReplaceItemNext, listener_);
    listening_ = true;
    first_choose = cur_ownAnimalInfo = std::move(record);
    isInInteractive = inInteractive;
    replacement_list.clear();
    // The record is tested here because GetChooseNextAnimals receives it dereferenced.
    if (ModAnimals* animals = ModAnimals::Ins(); animals && first_choose) {
        int i = 0;
        for (const OwnAnimalPtr& candidate : animals->GetChooseNextAnimals(*first_choose)) {
            auto item = std::make_shared<ReplaceItemInfo>();
            item->item_dynamic_id = item->item_fixed_id = i++;
            item->choose_stage = 2;
            item->OwnAnimal = candidate;
            replacement_list.push_back(item);
        }
    }
    if (Scroller) Scroller->Initialize();
    Refill();
}

void ReplacementChooseNextDialog::Refill() {
    if (!Scroller) return;
    auto list = std::make_shared<SimpleDataList>();
    for (const auto& item : replacement_list) list->push_back(item);
    Scroller->SetDatas(list);
}

void ReplacementChooseNextDialog::Choose(const std::shared_ptr<ReplaceItemInfo>& chosen) {
    if (!chosen) return;
    // An id that matches no item clears the marks but leaves second_choose as it was.
    for (const auto& item : replacement_list) {
        item->choosed = item->item_dynamic_id == chosen->item_dynamic_id;
        if (item->choosed) second_choose = item->OwnAnimal;
    }
    Refill();
}

void ReplacementChooseNextDialog::OnReplaceBtnClick() {
    if (!second_choose) {
        CommonTip::Show(LocalizedUtil::T("REPLACEMENTCHOOSEDIALOG_ONCONFIRMBTNCLICK"));
        return;
    }
    ReplacementDialog::Show(first_choose, second_choose, isInInteractive);
}

void ReplacementChooseNextDialog::OnUIClose() {
    GlobalData::replacement_next = false;
    // listening_ guards a close without a preceding show, and a repeated close, from removing a
    // callback that is not registered.
    if (listening_) EventCenter::RemoveListener(EventDefine::RefreshAllReplaceItemNext, listener_);
    listening_ = false;
}

void ReplacementChooseNextDialog::OnDestroy() {
    // The group is gone with its dialog.
    if (auto group = uiSelf.lock()) {
        // uiSelf is shared by all instances, so it is cleared only if this object belongs to the
        // group it names. The local group pointer keeps Items alive while the loop runs, even
        // after the reset.
        for (const auto& item : group->Items)
            if (item.Instance.get() == gameObject()) uiSelf.reset();
    }
}

}  // namespace UI
