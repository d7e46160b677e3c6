/*
 * Gathers a play place's points, its land and a typed marker for each child, then asks those
 * markers for their signs on demand. Collect runs in Awake and Start, and once more from
 * FindOnePlayPlace if there are no markers yet.
 */
#include "world/animals/AnimalPlayPos.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "game/lands/LandMod.h"
#include "world/animals/LeastPlayPos.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AnimalPlayPos, "AnimalPlayPos");

void AnimalPlayPos::Serialize(engine::Fields& f) {
    f("ownLandIndex", ownLandIndex);
    f("seqIndex", seqIndex);
    f("depend_on_land", depend_on_land);
    f("Transforms", Transforms);
}

void AnimalPlayPos::Awake() { Collect(); }
void AnimalPlayPos::Start() { Collect(); }

void AnimalPlayPos::Collect() {
    // The lists are emptied before filling, so repeated runs add no duplicates.
    PlayPlacesPos.clear();
    for (const auto& t : Transforms)
        if (t) PlayPlacesPos.push_back(t->position());
    // Without a LandMod the earlier landInfo stays; the later run can still fill it.
    if (LandMod* lands = LandMod::Ins()) landInfo = lands->Find(ownLandIndex);
    LeastPlayPoses.clear();
    for (size_t i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        auto* marker = child->GetComponent<LeastPlayPos>();
        if (!marker) marker = child->AddComponent<LeastPlayPos>();
        // Children 0, 1 and 2 take the enum values 0, 1 and 2, and a fifth child also gets 2, so
        // child order matters.
        marker->cur_type = static_cast<PlayPlaceType>(i < 3 ? i : 2);
        LeastPlayPoses.emplace_back(marker);
    }
}

void AnimalPlayPos::FindOnePlayPlace() {
    if (LeastPlayPoses.empty()) Collect();
    for (const auto& marker : LeastPlayPoses)
        if (marker) marker->CallUIHUDGenIcon();
}

}  // namespace UI
