#include "world/animals/AnimalLandItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AnimalLandItem, "AnimalLandItem");

void AnimalLandItem::Serialize(engine::Fields& f) {
    f("nameText", nameText);
    f("earningText", earningText);
}

void AnimalLandItem::SetInfo(LandInfo* info) {
    _info = info;
    RefreshInfo();
}

void AnimalLandItem::RefreshInfo() {
    if (!_info) return;
    if (nameText) nameText->SetText(_info->Name());
    if (earningText) earningText->SetText(Utils::FormatBigInt(_info->Data.Earning(1)));
}

void AnimalLandItem::OnEnable() {
    engine::Ref<AnimalLandItem> self(this);
    peopleListener_ = GameClient::Delegate<int32_t>([self](int32_t) {
        if (self) self->RefreshInfo();
    });
    if (LandMod* lands = LandMod::Ins()) lands->PeopleChange.Add(peopleListener_);
}

void AnimalLandItem::OnDisable() {
    if (LandMod* lands = LandMod::Ins()) lands->PeopleChange.Remove(peopleListener_);
}

}  // namespace UI
