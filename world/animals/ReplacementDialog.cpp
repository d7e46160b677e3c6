/*
 * Previews a replacement and, once a rewarded video has finished, announces it with
 * BackFromReplace. OnUIShowArgs stores the two records, draws both sides and resolves the second
 * record to the AnimalInfo of its kind. OnConfirmClick needs that kind, and it broadcasts the
 * first record together with it; the change to the animal is left to the event's listeners. acted_
 * closes both buttons after the broadcast has been started.
 */
#include "world/animals/ReplacementDialog.h"

#include <any>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/events/EventCenter.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "world/animals/AnimalInfo.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(ReplacementDialog, "ReplacementDialog");

void ReplacementDialog::Show(const OwnAnimalPtr& info1, const OwnAnimalPtr& info2, bool isInInteractive) {
    if (ModMenu* root = ModMenu::Ins())
        root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(info1), std::any(info2), std::any(isInInteractive)});
}

void ReplacementDialog::Serialize(engine::Fields& f) {
    f("before", before);
    f("after", after);
    f("before_face", before_face);
    f("after_face", after_face);
    f("before_bar", before_bar);
    f("after_bar", after_bar);
    f("before_text", before_text);
    f("after_text", after_text);
}

bool ReplacementDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnConfirmClick") OnConfirmClick();
    else if (method == "OnGiveUpClick") OnGiveUpClick();
    else return false;
    return true;
}

void ReplacementDialog::OnUIShowArgs(OwnAnimalPtr info1, OwnAnimalPtr info2, bool isInInteractive) {
    info_1 = std::move(info1);
    info_2 = std::move(info2);
    is_in_interactive = isInInteractive;
    if (!info_1 || !info_2) return;
    // Both labels take the first record's name, falling back to its kind's name when it has none
    // of its own.
    for (engine::Text* label : {before_text.get(), after_text.get()})
        if (label) label->SetText(info_1->animal_name.empty() ? AnimalInfo::GetName(info_1->animal_id) : info_1->animal_name);
    if (before) before->SetSprite(GameData::GetAnimalIcon(info_1->animal_id));
    if (after) after->SetSprite(GameData::GetAnimalIcon(info_2->animal_id));
    if (const GlobalData* global = GlobalData::Ins()) {
        // The right side is drawn from half the value: a likability of 80 shows the face and bar
        // for 80 before and for 40 after. The record itself is not changed here.
        const float old = info_1->likability, half = info_1->likability * 0.5f;
        if (before_face) before_face->SetSprite(global->GetLikabilityEmoji(old));
        if (before_bar) before_bar->SetFillAmount(global->GetCurLikabilityPro(old));
        if (after_face) after_face->SetSprite(global->GetLikabilityEmoji(half));
        if (after_bar) after_bar->SetFillAmount(global->GetCurLikabilityPro(half));
    }
    // Cleared first, so a failed lookup leaves null and OnConfirmClick does nothing. The search
    // covers only the unlocked kinds of the second record's land.
    new_animal = nullptr;
    if (LandMod* lands = LandMod::Ins())
        if (LandInfo* land = lands->Find(info_2->land_id))
            for (AnimalInfo* kind : land->UnlockAnimals())
                if (kind->Data.AnimalID == info_2->animal_id) new_animal = kind;
}

void ReplacementDialog::OnConfirmClick() {
    if (acted_ || !new_animal || Utils::VideoPending()) return;
    engine::Ref<ReplacementDialog> self(this);
    // The dialog may be destroyed while the video plays, so the callback goes through a Ref
    // instead of this.
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        ReplacementDialog* dialog = self.get();
        if (!dialog || dialog->acted_) return;
        // Set here and not at the click, so if the callback never runs, confirming can be tried
        // again once no video is pending. Setting it before the broadcast makes a repeated
        // callback return early.
        dialog->acted_ = true;
        EventCenter::Broadcast(EventDefine::BackFromReplace, dialog->is_in_interactive, dialog->info_1, dialog->new_animal);
    });
}

void ReplacementDialog::OnGiveUpClick() {
    // After the broadcast this button no longer closes the group.
    if (acted_) return;
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

}  // namespace UI
