/*
 * Decides whether the red point shows by looking through the magical animals' saved states. Awake
 * registers the object for its point type, and Refresh then applies the result.
 */
#include "world/animals/AnimalTuJianRedPoint.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "world/animals/ModAnimals.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AnimalTuJianRedPoint, "AnimalTuJianRedPoint");

bool AnimalTuJianRedPoint::IsThereHasItemCanUnlock() {
    const ModAnimals* animals = ModAnimals::Ins();
    if (!animals) return false;
    // The search stops at the first match: a locked animal with 11 fragments counts, one with 10
    // or an unlocked one does not.
    for (const auto& [id, data] : animals->magical_ani_data)
        if (!data.isUnlock && data.fragment_num >= kPointCount) return true;
    return false;
}

void AnimalTuJianRedPoint::Refresh() { gameObject()->SetActive(IsThereHasItemCanUnlock()); }

void AnimalTuJianRedPoint::Awake() {
    gameObject()->SetActive(false);
    if (ModRedpoint* points = ModRedpoint::Ins()) points->RegisterOnePoint(PointType::AnimalTuJian, this);
}

}  // namespace UI
