/*
 * Plays the slide-in of a freshly unlocked land and, on a tap, the way out. OnUIShowArgs fills the
 * dialog, notes the land's id and parks the content at kHiddenY before the delayed tween brings it
 * up. OnClick reverses the move and then closes the dialog, restores the main board and moves the
 * tutorial on, in that order.
 */
#include "game/lands/UnlockDone.h"

#include <any>
#include <memory>

#include "activities/guide/GuideMod.h"
#include "activities/guide/TutorialPanel.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/hud/MainBoard.h"
#include "game/lands/LandInfo.h"
#include "game/lands/UnlockDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(UnlockDone, "UnlockDone");

void UnlockDone::Show(LandInfo* info) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({kTemplate}, {std::any(info)});
}

void UnlockDone::Serialize(engine::Fields& f) {
    f("landName", landName);
    f("landIcon", landIcon);
    f("animalTemplate", animalTemplate);
    f("animalParent", animalParent);
    f("content", content);
}

bool UnlockDone::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void UnlockDone::OnUIShowArgs(LandInfo* info) {
    if (!info) return;
    if (landName) landName->SetText(info->Name());
    if (landIcon) landIcon->SetSprite(GameData::GetLandIcon(info->Data.ID));
    UnlockDialog::ShowAnimals(*info, animalTemplate.get(), animalParent.get());
    _cur_unlock_land = info->Data.ID;
    if (!content) return;
    // The delay lets the map show the new land first.
    const engine::Vector3 place = content->localPosition();
    // The resting height is read before the content is moved down, as it is the target of the
    // slide.
    restY_ = place.y;
    content->SetLocalPosition({place.x, kHiddenY, place.z});
    engine::Tweens::LocalMoveY(content.get(), restY_, 0.5f).SetDelay(3.0f);
}

void UnlockDone::OnClick() {
    // One tap acts, on this dialog's own group.
    if (clicked_) return;
    clicked_ = true;
    std::weak_ptr<PlumeUI::UIGroup> group;
    if (ModMenu* root = ModMenu::Ins()) group = root->GroupOf(gameObject());
    // The closing step captures the group weakly and the id by value, not this, so it does not
    // depend on the dialog still being alive when the tween ends.
    const int32_t land = _cur_unlock_land;
    auto done = [group, land] {
        if (ModMenu* root = ModMenu::Ins()) {
            if (auto own = group.lock()) root->Close(own.get(), true);
        }
        if (MainBoard* board = MainBoard::Ins()) board->ShowUI();
        if (land == 2) TutorialPanel::Show();
        if (!GameData::IsGuideDone) {
            if (GuideMod* guide = GuideMod::Ins()) {
                // The tutorial advances only from one of the two unlock-dialog steps; at any other
                // step this tap leaves it where it is.
                if (guide->CurrentGuide == GuideStep::UnlockDialog2 || guide->CurrentGuide == GuideStep::UnlockDialog)
                    guide->NextGuide(0.2f);
            }
        }
    };
    // With nothing to slide, the closing step runs at once.
    if (!content) {
        done();
        return;
    }
    // A tap within the first 3 seconds finds the slide-in still waiting; unless it is killed, it
    // would later pull the content back up.
    engine::Tweens::Kill(content.get());
    engine::Tweens::LocalMoveY(content.get(), kHiddenY, 0.5f).OnComplete(done);
}

}  // namespace UI
