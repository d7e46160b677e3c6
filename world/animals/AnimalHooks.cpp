#include "world/animals/AnimalHooks.h"

#include <string>

#include "engine/services/Log.h"
#include "game/lands/EarningUpDialog.h"
#include "game/lands/EarningUpInfo.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalController.h"
#include "world/animals/AnimalInfo.h"

namespace UI {

namespace {
void Unanswered(const std::string& what) { engine::Log::Debug("Animals: " + what + " (not connected)"); }
}  // namespace

void AnimalHooks::Spawn(const AnimalData& data, bool move, const OwnAnimalPtr& record) {
    if (SpawnAnimal) SpawnAnimal(data, move, record);
    else if (AnimalController* park = AnimalController::Ins()) park->SpawnAnimal(data, move, record);
    else Unanswered("place animal " + std::to_string(record ? record->unique_id : 0) + " of kind " +
                    std::to_string(data.AnimalID));
}

void AnimalHooks::Rename(AnimalInfo& kind, bool first, const OwnAnimalPtr& record, float delay) {
    if (ShowRenameDialog) ShowRenameDialog(kind, first, record, delay);
    else Unanswered("naming dialog for kind " + std::to_string(kind.Data.AnimalID));
}

void AnimalHooks::EarningUp(AnimalInfo& kind, float delay) {
    if (ShowEarningUpDialog) ShowEarningUpDialog(kind, delay);
    else EarningUpDialog::Show(EarningUpInfo(kind), delay);
}

void AnimalHooks::OfferGuideAnimal(AnimalAI& animal) {
    if (SetGuideAnimal) SetGuideAnimal(animal);
    else Unanswered("guide animal " + animal.gameObject()->name());
}

void AnimalHooks::LoadMagical(ModAnimals& module) {
    if (LoadMagicalAnimals) LoadMagicalAnimals(module);
    else Unanswered("load of the magical animals");
}

void AnimalHooks::SaveMagical(ModAnimals& module) {
    if (SaveMagicalAnimals) SaveMagicalAnimals(module);
    else Unanswered("save of the magical animals");
}

void AnimalHooks::Reset() {
    SpawnAnimal = nullptr;
    ShowRenameDialog = nullptr;
    ShowEarningUpDialog = nullptr;
    SetGuideAnimal = nullptr;
    LoadMagicalAnimals = nullptr;
    SaveMagicalAnimals = nullptr;
}

}  // namespace UI
