/*
 * Shows what a land costs and brings, and carries out its unlocking. Show passes the land through
 * ModMenu's overlay to OnUIShowArgs, which fills the texts and icons and raises the banner. A tap
 * reaches UnlockClick, which hands LandInfo::Unlock a callback that closes the dialog, and then
 * reports the outcome as a tip. ShowAnimals is static because the unlock-done dialog builds its
 * icons with it too.
 */
#include "game/lands/UnlockDialog.h"

#include <any>

#include "activities/guide/GuideMod.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/data/OperateState.h"
#include "game/data/Utils.h"
#include "game/hud/Banner.h"
#include "game/lands/LandInfo.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::LString;

ENGINE_REGISTER_COMPONENT(UnlockDialog, "UnlockDialog");

void UnlockDialog::Show(LandInfo* info) {
    // std::any gives a value back only as the exact type it holds, so the argument has to stay a
    // LandInfo pointer.
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({kTemplate}, {std::any(info)});
}

void UnlockDialog::ShowAnimals(const LandInfo& info, engine::Image* animalTemplate, engine::Transform* animalParent) {
    if (!animalTemplate) return;
    engine::GameObject* original = animalTemplate->gameObject();
    for (AnimalInfo* kind : info.UnlockAnimals()) {
        // Without a parent of its own, the clone goes beside the template.
        engine::GameObject* clone = engine::Instantiate(*original, animalParent ? animalParent : original->transform()->parent());
        if (!clone) continue;
        // A clone copies the template's active state, so it is switched on in case the template
        // was hidden.
        clone->SetActive(true);
        if (auto* image = clone->GetComponent<engine::Image>()) {
            image->SetSprite(GameData::GetAnimalIcon(kind->Data.AnimalID));
            // The size comes from the sprite, so this must follow SetSprite.
            image->SetNativeSize();
        }
    }
    // Hidden only after the loop, and also when the land has no kinds. Earlier clones are not
    // removed, so a second call on the same template would add to them.
    original->SetActive(false);
}

void UnlockDialog::Serialize(engine::Fields& f) {
    f("landName", landName);
    f("earningText", earningText);
    f("costText", costText);
    f("landIcon", landIcon);
    f("animalTemplate", animalTemplate);
    f("animalParent", animalParent);
}

bool UnlockDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "UnlockClick") return false;
    UnlockClick();
    return true;
}

void UnlockDialog::OnUIShowArgs(LandInfo* info) {
    // Stored before the null test, so a dialog shown without a land ignores UnlockClick.
    _info = info;
    if (!info) return;
    if (earningText) _earningSize = earningText->GetComponent<engine::ContentSizeFitter>();
    if (costText) _costSize = costText->GetComponent<engine::ContentSizeFitter>();
    if (landName) landName->SetText(info->Name());
    if (earningText)
        earningText->SetText(LocalizedUtil::T(LString::UI_ANIMALLANDITEM_REFRESHINFO, Utils::FormatBigInt(info->Data.Earning(1)),
                                              info->Data.EarningInterval));
    if (costText) costText->SetText(Utils::FormatBigInt(info->Data.UnlockCost));
    // The fitters run after both texts are set, so that the widths match the new amounts.
    if (_earningSize) _earningSize->SetLayoutHorizontal();
    if (_costSize) _costSize->SetLayoutHorizontal();
    if (landIcon) landIcon->SetSprite(GameData::GetLandIcon(info->Data.ID));
    ShowAnimals(*info, animalTemplate.get(), animalParent.get());
    Banner::Show();
}

void UnlockDialog::UnlockClick() {
    // closed_ blocks further taps once the unlock has gone through; after a refusal it is still
    // false and the player can try again.
    if (!_info || closed_) return;
    engine::Ref<UnlockDialog> self(this);
    const OperateState result = _info->Unlock([self] {
        UnlockDialog* dialog = self.get();
        // The callback may come when the dialog is gone or already closed, so both are tested
        // before anything is touched.
        if (!dialog || dialog->closed_) return;
        if (!GameData::IsGuideDone) {
            if (GuideMod* guide = GuideMod::Ins()) {
                // Both dialog steps are hidden, whichever one the tutorial is at.
                guide->HideGuide(GuideStep::UnlockDialog, -1);
                guide->HideGuide(GuideStep::UnlockDialog2, -1);
            }
        }
        // Its own group: the unlock-done dialog then lies right on the main screen.
        dialog->closed_ = true;
        if (ModMenu* root = ModMenu::Ins()) {
            if (auto group = root->GroupOf(dialog->gameObject())) root->Close(group.get(), true);
        }
    });
    switch (result) {
        case OperateState::CanDo: CommonTip::Show(LocalizedUtil::T(LString::UI_LANDITEM_UNLOCKCLICK)); break;
        case OperateState::NotEnough: CommonTip::Show(LocalizedUtil::T(LString::UI_ANIMALITEM_BUYCLICK_1)); break;
        case OperateState::Limit: CommonTip::Show(LocalizedUtil::T(LString::UI_LANDITEM_UNLOCKCLICK_1)); break;
        // Max is the one result that shows no tip.
        case OperateState::Max: break;
    }
}

// Tied to destruction, so the banner goes away however the dialog is closed.
void UnlockDialog::OnDestroy() { Banner::Hide(); }

}  // namespace UI
