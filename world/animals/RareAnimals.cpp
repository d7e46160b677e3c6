/*
 * Pairs the rare kinds with the cells already laid out under the page. Refresh gathers the cells
 * from the children, looks up the kinds stored under kRareLand, and gives kind n to cell n. If
 * LandMod or that entry is absent it returns early, and the cells keep the look they were laid out
 * with.
 */
#include "world/animals/RareAnimals.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "game/data/GameData.h"
#include "game/lands/LandMod.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/ModAnimals.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(RareAnimals, "RareAnimals");

void RareAnimals::Refresh() {
    // Without this a second call would list each cell twice, and the closing loop would hide
    // filled cells through their second entry.
    rare_animals.clear();
    engine::Transform* page = transform();
    // The first child is the page's heading, not a cell.
    for (size_t i = 1; i < page->childCount(); ++i) {
        if (RareAnimalItem* cell = page->GetChild(i)->gameObject()->GetComponent<RareAnimalItem>())
            rare_animals.emplace_back(cell);
    }
    LandMod* lands = LandMod::Ins();
    ModAnimals* animals = ModAnimals::Ins();
    if (!lands) return;
    const auto kinds = lands->animalData.find(kRareLand);
    if (kinds == lands->animalData.end()) return;
    if (kinds->second.size() > rare_animals.size())
        engine::Log::Error("rare page: " + std::to_string(kinds->second.size()) + " rare kinds but " +
                           std::to_string(rare_animals.size()) + " cells; the rest are not shown");
    // With 5 kinds and 8 cells, this fills cells 0 to 4 and the loop below hides 5 to 7.
    for (size_t n = 0; n < kinds->second.size() && n < rare_animals.size(); ++n) {
        const AnimalInfo& kind = kinds->second[n];
        RareAnimalItem* cell = rare_animals[n].get();
        if (!cell) continue;
        cell->SetThisItemContent(GameData::GetAnimalIcon(kind.Data.AnimalID), kind.Name());
        // Without ModAnimals the flag is false, so the cell shows as locked.
        cell->SetLockOrUnlockBlock(animals && animals->IsOneRareAnimalUnlock(kind));
    }
    // Cells beyond the kinds stand for nothing.
    for (size_t n = kinds->second.size(); n < rare_animals.size(); ++n)
        if (rare_animals[n]) rare_animals[n]->gameObject()->SetActive(false);
}

}  // namespace UI
