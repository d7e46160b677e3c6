/*
 * Asks the player to confirm an action at one marker of a play place. Show passes the marker to
 * OnUIShowArgs, which takes the action's text from the marker's type and the name and icon from
 * the open board's animal. Confirming closes the dialog, sends the animal to the marker through
 * the board and triggers PlayStart.
 */
#include "world/animals/ChooseAnimalPlayPosInfoDialog.h"

#include <any>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/LeastPlayPos.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(ChooseAnimalPlayPosInfoDialog, "ChooseAnimalPlayPosInfoDialog");

void ChooseAnimalPlayPosInfoDialog::Show(LeastPlayPos* marker) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(marker)});
}

void ChooseAnimalPlayPosInfoDialog::Serialize(engine::Fields& f) {
    f("title", title);
    f("desText", desText);
    f("animalIcon", animalIcon);
}

bool ChooseAnimalPlayPosInfoDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnConfirmBtnClick") return false;
    OnConfirmBtnClick();
    return true;
}

void ChooseAnimalPlayPosInfoDialog::OnUIShowArgs(LeastPlayPos* marker) {
    // The marker is kept before the checks below, so confirming can use it even when the texts
    // were not filled.
    marker_ = engine::Ref<LeastPlayPos>(marker);
    InteractiveBoard* board = InteractiveBoard::Ins();
    if (!marker || !board || !board->cur_info) return;
    // The lookup with at() throws for a type without an entry, so a new marker type needs its text
    // key there.
    const std::string& key = LeastPlayPos::playType().at(marker->cur_type);
    if (title) title->SetText(LocalizedUtil::T(key));
    if (desText)
        desText->SetText(LocalizedUtil::T("CHOOSEANIMALPLAYPOSINFODIALOG_ONUISHOW", board->cur_info->animal_name, LocalizedUtil::T(key)));
    if (animalIcon) animalIcon->SetSprite(GameData::GetAnimalIcon(board->cur_info->animal_id));
}

void ChooseAnimalPlayPosInfoDialog::OnConfirmBtnClick() {
    // A second press while the dialog closes must not send the animal again.
    if (confirmed_) return;
    confirmed_ = true;
    // The local copy keeps the marker at hand after Close, which may take the dialog and its
    // members with it.
    engine::Ref<LeastPlayPos> marker = marker_;
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
    InteractiveBoard* board = InteractiveBoard::Ins();
    if (board && marker) board->AnimalPlayGoToPlace(marker->transform()->position(), marker->cur_type);
    // The trigger comes after the board has received the position and type, so listeners run with
    // the target already given.
    EventManage::PlayStart.Trigger();
}

}  // namespace UI
