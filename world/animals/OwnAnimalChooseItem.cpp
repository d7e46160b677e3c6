/*
 * Fills one cell of a replacement list from a shared ReplaceItemInfo and, on a click, broadcasts
 * that entry to whoever listens for its stage. The static GlobalData::replacement_next decides
 * whether the cell shows the animal's own state or just its kind, so it has to be set before the
 * list fills its cells.
 */
#include "world/animals/OwnAnimalChooseItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/events/EventCenter.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "world/animals/AnimalInfo.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(OwnAnimalChooseItem, "OwnAnimalChooseItem");

void OwnAnimalChooseItem::Serialize(engine::Fields& f) {
    f("Icon", Icon);
    f("chooseFrame", chooseFrame);
    f("likability_face", likability_face);
    f("likability_bar", likability_bar);
    f("animalName", animalName);
}

bool OwnAnimalChooseItem::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void OwnAnimalChooseItem::UpdateCell(engine::RecyclingCell*, const std::any& data) {
    // The pointer form of any_cast gives null on another type instead of throwing. The list must
    // hold exactly shared_ptr<ReplaceItemInfo>; for anything else, or an entry without an animal,
    // the cell keeps its earlier content.
    const auto* item = std::any_cast<std::shared_ptr<ReplaceItemInfo>>(&data);
    if (!item || !*item || !(*item)->OwnAnimal) return;
    _cur_info = *item;
    const OwnAnimalInfo& record = *_cur_info->OwnAnimal;
    if (Icon) Icon->SetSprite(GameData::GetAnimalIcon(record.animal_id));
    if (chooseFrame) chooseFrame->gameObject()->SetActive(_cur_info->choosed);
    const GlobalData* global = GlobalData::Ins();
    const bool kind = GlobalData::replacement_next;
    // Zero stands in for the record's value when a kind is shown, so the face lookup below gives
    // the starting face whatever the animal has reached.
    const float likability = kind ? 0.0f : record.likability;
    if (animalName)
        animalName->SetText(kind || record.animal_name.empty() ? AnimalInfo::GetName(record.animal_id) : record.animal_name);
    if (likability_bar) likability_bar->SetFillAmount(kind || !global ? 0.0f : global->GetCurLikabilityPro(likability));
    if (likability_face && global) likability_face->SetSprite(global->GetLikabilityEmoji(likability));
}

void OwnAnimalChooseItem::OnClick() {
    if (!_cur_info) return;
    // Stage 1 goes to the first list's event and any other stage value to the next list's. The
    // shared entry itself is sent, so listeners can compare pointers.
    EventCenter::Broadcast(_cur_info->choose_stage == 1 ? EventDefine::RefreshAllReplaceItem : EventDefine::RefreshAllReplaceItemNext,
                           _cur_info);
}

}  // namespace UI
