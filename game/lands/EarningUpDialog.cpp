/*
 * Presents an EarningUpInfo as an overlay and handles the tap that ends it. Show hands the info
 * and the delay to the menu root, and OnUIShowArgs takes them in the same order, fills the widgets
 * and slides the content up. OnClick slides it down again, then closes the dialog's group and
 * shows the main board. At certain tutorial steps the same tap also closes the tab panel and moves
 * the tutorial on.
 */
#include "game/lands/EarningUpDialog.h"

#include <any>
#include <memory>

#include "activities/guide/GuideMod.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/hud/MainBoard.h"
#include "game/hud/TabContent.h"
#include "world/camera/CameraController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(EarningUpDialog, "EarningUpDialog");

void EarningUpDialog::Show(const EarningUpInfo& info, float delay) {
    // std::any remembers the exact type, so the arguments must stay an EarningUpInfo and a float;
    // a double delay would not match a cast to float.
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({kTemplate}, {std::any(info), std::any(delay)});
}

void EarningUpDialog::Serialize(engine::Fields& f) {
    f("content", content);
    f("icon", icon);
    f("unlock_animal", unlock_animal);
    f("nameText", nameText);
    f("levelText", levelText);
    f("detailText", detailText);
    f("landEvoDes", landEvoDes);
    f("singleCoinUp", singleCoinUp);
    f("animal_add", animal_add);
    f("land_expand", land_expand);
    f("animal_unlock", animal_unlock);
}

bool EarningUpDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void EarningUpDialog::OnUIShowArgs(const EarningUpInfo& info, float delay) {
    // Everything optional is hidden first, so the switch below leaves at most one mark visible
    // whatever state the template was saved in.
    for (const auto& mark : {animal_add, land_expand, animal_unlock}) {
        if (mark) mark->SetActive(false);
    }
    if (singleCoinUp) singleCoinUp->gameObject()->SetActive(false);
    if (icon) {
        icon->SetSprite(info.Icon);
        // The native size is that of the current sprite, so the sprite has to be set first.
        icon->SetNativeSize();
    }
    if (unlock_animal) unlock_animal->SetSprite(info.Unlock_animal);
    if (nameText) nameText->SetText(info.Name);
    if (levelText) levelText->SetText(info.Level);
    if (detailText) detailText->SetText(info.Detail);
    // A missing description clears the text, so nothing from the template stays on screen.
    if (landEvoDes) landEvoDes->SetText(info.LandLevelDes.value_or(""));
    if (content) {
        // The template's own height is the target and must be read before the content is lowered.
        // With content at 120, it jumps to -1000 and slides back to 120 after the delay.
        const engine::Vector3 place = content->localPosition();
        content->SetLocalPosition({place.x, kHiddenY, place.z});
        engine::Tweens::LocalMoveY(content.get(), place.y, 0.3f).SetDelay(delay);
    }
    switch (info._LandEvoType) {
        case LandEvoType::MaxAnimalNum:
            if (animal_add) animal_add->SetActive(true);
            break;
        case LandEvoType::LandEvoChange:
            if (land_expand) land_expand->SetActive(true);
            break;
        case LandEvoType::AnimalUnlock:
            if (animal_unlock) animal_unlock->SetActive(true);
            break;
        // Infos made from an animal keep the type None and land here: their Detail appears in
        // singleCoinUp instead of detailText.
        default:
            if (detailText) detailText->gameObject()->SetActive(false);
            if (singleCoinUp) {
                singleCoinUp->gameObject()->SetActive(true);
                singleCoinUp->SetText(info.Detail);
            }
            break;
    }
}

void EarningUpDialog::OnClick() {
    // One tap acts: a second cannot close the main board or advance the tutorial twice.
    if (clicked_) return;
    clicked_ = true;
    // The group is held weakly because the slide ends 0.3 seconds later, when it may be gone.
    // Closing is then skipped, but the main board is still shown. The callback does not use the
    // dialog itself.
    std::weak_ptr<PlumeUI::UIGroup> group;
    if (ModMenu* root = ModMenu::Ins()) group = root->GroupOf(gameObject());
    auto done = [group] {
        if (ModMenu* root = ModMenu::Ins()) {
            if (auto own = group.lock()) root->Close(own.get(), true);
        }
        if (MainBoard* board = MainBoard::Ins()) board->ShowUI();
    };
    if (content) {
        // Stops a slide-in that is still waiting or running, which would pull the content up
        // again.
        engine::Tweens::Kill(content.get());
        engine::Tweens::LocalMoveY(content.get(), kHiddenY, 0.3f).OnComplete(done);
    } else {
        done();
    }
    // The tutorial part runs within the tap and does not wait for the slide to end.
    if (GameData::IsGuideDone) return;
    GuideMod* guide = GuideMod::Ins();
    if (!guide) return;
    const GuideStep s = guide->CurrentGuide;
    // At any other tutorial step the tap only dismisses the dialog.
    if (s == GuideStep::BuyAnimal1 || s == GuideStep::BuyAnimal3 || s == GuideStep::EvolveLand1 || guide->ToOpenProduce()) {
        if (TabContent* tabs = TabContent::Ins()) tabs->CloseTab(0);
        if (s == GuideStep::BuyAnimal3) {
            if (CameraController* camera = CameraController::Ins()) camera->StopMoveCamera();
            guide->NextGuide(0.02f);
        } else {
            guide->NextGuide(0.2f);
        }
    }
}

}  // namespace UI
