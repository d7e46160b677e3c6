/*
 * Routes calls about new animals, their dialogs and the magical animals' load and save to a
 * replaceable function or, if none is set, to a default, which for the guide animal is just a log
 * line. Each method tests its std::function first, since calling an empty one throws. The
 * functions are static and stay set until changed or Reset.
 */
#include "world/animals/AnimalHooks.h"

#include <string>

#include "engine/services/Log.h"
#include "game/lands/EarningUpDialog.h"
#include "game/lands/EarningUpInfo.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalController.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/ModifyNameDialog.h"

namespace UI {

namespace {
void Unanswered(const std::string& what) { engine::Log::Debug("Animals: " + what + " (not connected)"); }
}  // namespace

// Tries the set function, then the park's controller, and writes a debug line when there is no
// park. A null record is logged as id 0; the controller itself returns early on one.
void AnimalHooks::Spawn(const AnimalData& data, bool move, const OwnAnimalPtr& record) {
    if (SpawnAnimal) SpawnAnimal(data, move, record);
    else if (AnimalController* park = AnimalController::Ins()) park->SpawnAnimal(data, move, record);
    else Unanswered("place animal " + std::to_string(record ? record->unique_id : 0) + " of kind " +
                    std::to_string(data.AnimalID));
}

void AnimalHooks::Rename(AnimalInfo& kind, bool first, const OwnAnimalPtr& record, float delay) {
    if (ShowRenameDialog) ShowRenameDialog(kind, first, record, delay);
    else ModifyNameDialog::Show(kind, first, record, delay);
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
    else module.ReadMagicAnimalInfoTable();
}

void AnimalHooks::SaveMagical(ModAnimals& module) {
    if (SaveMagicalAnimals) SaveMagicalAnimals(module);
    else module.SaveMagicAnimals();
}

// Clears just the functions, so the built-in defaults answer again.
void AnimalHooks::Reset() {
    SpawnAnimal = nullptr;
    ShowRenameDialog = nullptr;
    ShowEarningUpDialog = nullptr;
    SetGuideAnimal = nullptr;
    LoadMagicalAnimals = nullptr;
    SaveMagicalAnimals = nullptr;
}

}  // namespace UI
