/*
 * Feeds the magical animals' list to its scroller, rebuilding the runtime view in ModAnimals first
 * so that changed fragments, names and unlocks show.
 */
#include "world/animals/MagicalAnimalShowArea.h"

#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "world/animals/ModAnimals.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(MagicalAnimalShowArea, "MagicalAnimalShowArea");

void MagicalAnimalShowArea::Serialize(engine::Fields& f) { f("Scroller", Scroller); }

void MagicalAnimalShowArea::OnEnable() { RefreshScroller(); }

void MagicalAnimalShowArea::Start() {
    if (!shown_) RefreshScroller();
}

void MagicalAnimalShowArea::RefreshScroller() {
    ModAnimals* animals = ModAnimals::Ins();
    if (!animals) return;
    animals->BuildMagicAnimal();
    // `shown_` stays false when the scroller is not active yet, which lets Start try once more.
    if (!Scroller || !Scroller->isActiveAndEnabled()) return;
    shown_ = true;
    auto list = std::make_shared<SimpleDataList>();
    for (const MagicalAnimalInfo& info : animals->Mag_Animals) list->push_back(info);
    // A scroller that has no data yet is initialized before its first list.
    if (!Scroller->Data()) Scroller->Initialize();
    Scroller->SetDatas(list);
}

}  // namespace UI
