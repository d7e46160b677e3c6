/*
 * Shows one magical animal in an overlay and turns the click on its button into the unlock. Show
 * hands the info to OnUIShowArgs, which keeps a copy and fills the widgets; the click comes in
 * through OnEventDelegate. OnUnlockBtnClick closes the pop-up, spawns the animal, opens the naming
 * dialog and then records the unlock in ModAnimals, whose state, not the copy, decides whether the
 * animal is still locked.
 */
#include "world/animals/MagicalAnimalPopupDialog.h"

#include <any>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/sprites/GreyEffect.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/hud/MainBoard.h"
#include "world/animals/AnimalController.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ModifyNameDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(MagicalAnimalPopupDialog, "MagicalAnimalPopupDialog");

void MagicalAnimalPopupDialog::Show(const MagicalAnimalInfo& info) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(info)});
}

// Type 2 puts the value into the sentence itself, so it ignores `withValue`. For a value of 15 the
// other types end in "15%", except type 5, which ends in "+15".
std::string MagicalAnimalPopupDialog::BuffText(const MagicalAnimalInfo& info, bool withValue) {
    const int32_t v = info.ValueAt(info.curLv);
    if (info.buffType == 2) return LocalizedUtil::T(info.buffDesKey, v);
    if (!withValue) return LocalizedUtil::T(info.buffDesKey);
    if (info.buffType == 5) return LocalizedUtil::T(info.buffDesKey) + "+" + std::to_string(v);
    return LocalizedUtil::T(info.buffDesKey) + std::to_string(v) + "%";
}

void MagicalAnimalPopupDialog::Serialize(engine::Fields& f) {
    f("FragmentProText", FragmentProText);
    f("AnimalNameText", AnimalNameText);
    f("BuffDesText", BuffDesText);
    f("animalIcon", animalIcon);
    f("fragmentFillBar", fragmentFillBar);
    f("unlockBtn", unlockBtn);
}

bool MagicalAnimalPopupDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnUnlockBtnClick") return false;
    OnUnlockBtnClick();
    return true;
}

void MagicalAnimalPopupDialog::OnUIShowArgs(MagicalAnimalInfo info) {
    _animalInfo = std::move(info);
    if (animalIcon) {
        animalIcon->SetSprite(GameData::GetAnimalIcon(_animalInfo.animal_id));
        animalIcon->SetNativeSize();
    }
    const GlobalData* global = GlobalData::Ins();
    const int32_t right = global ? global->GetFirstBuffValue().right : 10;
    if (!_animalInfo.isUnlock) {
        if (FragmentProText) FragmentProText->SetText(std::to_string(_animalInfo.fragment) + "/" + std::to_string(right));
        if (fragmentFillBar)
            fragmentFillBar->SetFillAmount(right > 0 ? static_cast<float>(_animalInfo.fragment) / static_cast<float>(right) : 1.0f);
        if (AnimalNameText) AnimalNameText->SetText(_animalInfo.animal_name);
        // The button is greyed while fragments are short of the same bound the progress text
        // shows.
        if (unlockBtn && _animalInfo.fragment < right) GreyEffect::SetBtnDisableGrey(unlockBtn.get(), false);
    }
    if (BuffDesText) BuffDesText->SetText(BuffText(_animalInfo, true));
}

void MagicalAnimalPopupDialog::OnUnlockBtnClick() {
    ModAnimals* animals = ModAnimals::Ins();
    // Once, and only for an animal still locked with the fragments it needs.
    if (unlocking_ || !animals || animals->GetCurMagicAnimIsUnlock(_animalInfo.animal_id)) return;
    if (unlockBtn && !unlockBtn->interactable()) return;
    unlocking_ = true;
    if (ModMenu* root = ModMenu::Ins()) root->Back(true);
    if (MainBoard* board = MainBoard::Ins()) board->HideUI(false, 0.5f);
    // The spawn and the naming dialog get a copy already marked as unlocked, because ModAnimals
    // records the unlock only after both calls.
    MagicalAnimalInfo unlocked = _animalInfo;
    unlocked.isUnlock = true;
    if (AnimalController* park = AnimalController::Ins()) park->SpawnMagicalAnimal(unlocked, true);
    ModifyNameMagicalDialog::Show(unlocked, 3.0f);
    animals->SetCurMagicAnimalUnlock(_animalInfo.animal_id);
    const std::string key = std::to_string(_animalInfo.animal_id);
    // The first stamp starts the waiting time for ad tickets: CheckAdTicketOnce passes over an
    // animal without this key. An existing stamp is kept, so the running period does not start
    // again.
    if (_animalInfo.buffType == static_cast<int>(MAnimalBuffType::AdTicketGetTime) &&
        !Plume::Security::PlayerPrefsAES::hasKey(key))
        Plume::Security::PlayerPrefsAES::SetLong(key, ModAnimals::Now());
}

}  // namespace UI
