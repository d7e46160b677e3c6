/*
 * Runs three rename dialogs: one for an owned animal, one for a magical animal, and one that
 * renames an owned animal after a video. Each static Show packs its arguments into an overlay,
 * OnUIShowArgs keeps them and moves the panel in, and the confirm event checks the typed name
 * before anything changes. An owned animal's name is written straight into the shared record and
 * then pushed to the HUD, while a magical one goes through ModAnimals by id. The first two dialogs
 * close after their panel has slid out; the third closes directly in the video callback.
 */
#include "world/animals/ModifyNameDialog.h"

#include <any>

#include "activities/guide/GuideMod.h"
#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/tools/Tools.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/hud/MainBoard.h"
#include "game/hud/TabContent.h"
#include "game/lands/EarningUpDialog.h"
#include "game/lands/EarningUpInfo.h"
#include "world/animals/AnimalController.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/AnimalInfoMagicMono.h"
#include "world/animals/MagicalAnimalShowArea.h"
#include "world/animals/ModAnimals.h"
#include "world/camera/CameraController.h"
#include "world/scene/UIHUD.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(ModifyNameDialog, "ModifyNameDialog");
ENGINE_REGISTER_COMPONENT(ModifyNameMagicalDialog, "ModifyNameMagicalDialog");
ENGINE_REGISTER_COMPONENT(ModifyNamePlayModeDialog, "ModifyNamePlayModeDialog");

namespace {

// A missing field reads as empty text, which still goes through the callers' name check.
std::string Input(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }

void CloseOwn(engine::GameObject* object) {
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(object)) root->Close(group.get(), true);
}

// The panel waits `delay` seconds below the screen, then slides in.
void SlideIn(engine::Transform* panel, float delay) {
    // The resting height is read before the panel is moved to kHiddenY, because the tween needs it
    // as its target. Reading it afterwards would leave the panel off screen.
    if (!panel) return;
    auto at = panel->localPosition();
    const float y = at.y;
    at.y = ModifyNameDialog::kHiddenY;
    panel->SetLocalPosition(at);
    engine::Tweens::LocalMoveY(panel, y, ModifyNameDialog::kSlide).SetDelay(delay);
}

void ShowBoardBars() {
    if (MainBoard* board = MainBoard::Ins()) board->ShowUI();
}

}  // namespace

// --- after a purchase ---

void ModifyNameDialog::Show(AnimalInfo& kind, bool firstBuy, const OwnAnimalPtr& record, float delay) {
    // The values follow the order and types of OnUIShowArgs. The kind travels as a bare pointer,
    // so it must outlive the dialog; the record is shared.
    if (ModMenu* root = ModMenu::Ins())
        root->Overlay({kTemplate}, {std::any(&kind), std::any(firstBuy), std::any(record), std::any(delay)});
}

void ModifyNameDialog::Serialize(engine::Fields& f) {
    f("content", content);
    f("InputField", InputField);
}

bool ModifyNameDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnConfirmClick") return false;
    OnConfirmClick();
    return true;
}

void ModifyNameDialog::OnUIShowArgs(AnimalInfo* kind, bool firstBuy, OwnAnimalPtr record, float delay) {
    animalInfo = kind;
    first_buy = firstBuy;
    cur_animal = std::move(record);
    delay_time = delay;
    SlideIn(content.get(), delay);
}

// A refused name returns before closing_ is set, so the player can correct it and confirm again.
// Once set, closing_ blocks further confirms while the panel slides out, so the name and the guide
// step are applied once.
void ModifyNameDialog::OnConfirmClick() {
    if (closing_) return;
    input_str = Input(InputField);
    if (!Tools::CheckName(input_str, kNameLength)) return;
    closing_ = true;
    if (cur_animal) {
        ModAnimals::ModifyOneAnimalName(*cur_animal, input_str);
        if (UIHUD* hud = UIHUD::Ins()) hud->ModifyAnimalName(cur_animal->unique_id, input_str);
    }
    // The slide-out ends later, when the dialog may already be gone; the callback then does
    // nothing, and the guide does not advance either.
    engine::Ref<ModifyNameDialog> self(this);
    auto done = [self] {
        ModifyNameDialog* dialog = self.get();
        if (!dialog) return;
        // Both values are copied out before CloseOwn, since the dialog's members should not be
        // read once its group is closed.
        AnimalInfo* kind = dialog->animalInfo;
        const bool first = dialog->first_buy;
        CloseOwn(dialog->gameObject());
        // The board bars come back here unless the earning dialog opens; a first purchase without
        // a kind also takes the else branch.
        if (first && kind) EarningUpDialog::Show(EarningUpInfo(*kind), 0.5f);
        else ShowBoardBars();
        GuideMod* guide = GuideMod::Ins();
        // While the guide is unfinished, only the three listed steps, or a true ToOpenProduce,
        // close tab 0 and advance it. Any other step is left as it stands.
        if (GameData::IsGuideDone || !guide) return;
        const GuideStep step = guide->CurrentGuide;
        if (step != GuideStep::BuyAnimal1 && step != GuideStep::BuyAnimal3 && step != GuideStep::EvolveLand1 &&
            !guide->ToOpenProduce())
            return;
        if (TabContent* tabs = TabContent::Ins()) tabs->CloseTab(0);
        // This step halts the camera first and passes 0.02 to NextGuide instead of 0.2.
        if (step == GuideStep::BuyAnimal3) {
            if (CameraController* cam = CameraController::Ins()) cam->StopMoveCamera();
            guide->NextGuide(0.02f);
        } else {
            guide->NextGuide(0.2f);
        }
    };
    // Without a panel there is no tween to complete, so the closing work runs at once.
    if (!content) {
        done();
        return;
    }
    engine::Tweens::LocalMoveY(content.get(), kHiddenY, kSlide).OnComplete(done);
}

// --- a magical animal ---

void ModifyNameMagicalDialog::Show(const MagicalAnimalInfo& info, float delay) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({kTemplate}, {std::any(info), std::any(delay)});
}

void ModifyNameMagicalDialog::Serialize(engine::Fields& f) {
    f("content", content);
    f("InputField", InputField);
}

bool ModifyNameMagicalDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnConfirmClick") return false;
    OnConfirmClick();
    return true;
}

void ModifyNameMagicalDialog::OnUIShowArgs(MagicalAnimalInfo info, float delay) {
    animal = std::move(info);
    delay_time = delay;
    SlideIn(content.get(), delay);
}

void ModifyNameMagicalDialog::OnConfirmClick() {
    if (closing_) return;
    input_str = Input(InputField);
    if (!Tools::CheckName(input_str, ModifyNameDialog::kNameLength)) return;
    closing_ = true;
    // The name is stored by animal id, then the park's label and the show area's list are
    // refreshed separately, each only if it exists.
    if (ModAnimals* animals = ModAnimals::Ins()) animals->SetCurMaicAniName(animal.animal_id, input_str);
    if (AnimalController* park = AnimalController::Ins()) {
        auto it = park->magic_animal_dict.find(animal.animal_id);
        if (it != park->magic_animal_dict.end() && it->second) it->second->SetAnimalNameText(input_str);
    }
    if (MainBoard* board = MainBoard::Ins())
        if (board->_MagicalAnimalShowArea) board->_MagicalAnimalShowArea->RefreshScroller();
    engine::Ref<ModifyNameMagicalDialog> self(this);
    // Unlike the purchase dialog, this one always restores the board bars and never touches the
    // guide.
    auto done = [self] {
        if (!self) return;
        CloseOwn(self->gameObject());
        ShowBoardBars();
    };
    if (!content) {
        done();
        return;
    }
    engine::Tweens::LocalMoveY(content.get(), ModifyNameDialog::kHiddenY, ModifyNameDialog::kSlide).OnComplete(done);
}

// --- the board's rename ---

void ModifyNamePlayModeDialog::Show(const OwnAnimalPtr& record) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({kTemplate}, {std::any(record)});
}

void ModifyNamePlayModeDialog::Serialize(engine::Fields& f) {
    f("content_block", content_block);
    f("animalIcon", animalIcon);
    f("namingDesText", namingDesText);
    f("InputField", InputField);
}

bool ModifyNamePlayModeDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnConfirmClick") return false;
    OnConfirmClick();
    return true;
}

void ModifyNamePlayModeDialog::OnUIShowArgs(OwnAnimalPtr record) {
    cur_info = std::move(record);
    // Without a record the panel keeps its initial place and texts, and a later confirm renames
    // nothing.
    if (!cur_info) return;
    if (animalIcon) animalIcon->SetSprite(GameData::GetAnimalIcon(cur_info->animal_id));
    if (namingDesText) namingDesText->SetText(LocalizedUtil::T("MODIFYNAMEPLAYMODEDIALOG_ONUISHOW", cur_info->animal_name));
    if (content_block) {
        auto at = content_block->localPosition();
        // The panel starts at -1400 and rises 920 units to -480 in a quarter of a second, with no
        // delay.
        at.y = -1400;
        content_block->SetLocalPosition(at);
        engine::Tweens::LocalMoveY(content_block.get(), -480, 0.25f);
    }
}

void ModifyNamePlayModeDialog::OnConfirmClick() {
    // Nothing is marked as done when the video is requested, so VideoPending is what stops a
    // second request in the meantime.
    if (acted_ || Utils::VideoPending()) return;
    const std::string name = Input(InputField);
    // A refused name costs no video.
    if (!Tools::CheckName(name, ModifyNameDialog::kNameLength)) return;
    engine::Ref<ModifyNamePlayModeDialog> self(this);
    // The checked name is captured by value, so edits made to the field after confirming do not
    // count.
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self, name] {
        ModifyNamePlayModeDialog* dialog = self.get();
        // acted_ is set only here, so if the callback never runs the dialog can still be confirmed
        // again. It also keeps a repeated callback from counting the event twice.
        if (!dialog || dialog->acted_) return;
        dialog->acted_ = true;
        GameClient::StatEvent::RenameADTimes.Trigger(GameClient::StatParams{{"RenameADTimes", std::string("Times")}});
        // An empty name leaves the old one in place, yet the event is still counted and the dialog
        // still closes.
        if (!name.empty() && dialog->cur_info) {
            ModAnimals::ModifyOneAnimalName(*dialog->cur_info, name);
            if (UIHUD* hud = UIHUD::Ins()) hud->ModifyAnimalName(dialog->cur_info->unique_id, name);
        }
        CloseOwn(dialog->gameObject());
    });
}

}  // namespace UI
