#pragma once
// Where buying and granting an animal call into other parts of the game: the animal in the park
// (placed by the park's animal controller), the naming dialog, the earning-up dialog and the
// magical animals' load and save, each unless a test sets its function; and the tutorial's guide
// animal, which logs at debug level until the tutorial sets its function.
#include <functional>

#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class AnimalAI;
class AnimalInfo;
class ModAnimals;

struct AnimalHooks {
    // Puts the new animal into the park (with the camera move and birth effect when `move`).
    static inline std::function<void(const AnimalData& data, bool move, const OwnAnimalPtr& record)> SpawnAnimal;
    // Instead of the naming dialog for the new animal (opened after `delay` seconds).
    static inline std::function<void(AnimalInfo& kind, bool first, const OwnAnimalPtr& record, float delay)>
        ShowRenameDialog;
    // Instead of the dialog announcing the earning rise of a new kind (opened after `delay` seconds).
    static inline std::function<void(AnimalInfo& kind, float delay)> ShowEarningUpDialog;
    // Offers a newly placed animal as the tutorial's guide animal (taken when none is set yet).
    static inline std::function<void(AnimalAI& animal)> SetGuideAnimal;
    // Instead of the magical animals' part of the module's load (their table and saved list, then
    // the ad-ticket routine) and of its save (their saved list); for tests.
    static inline std::function<void(ModAnimals& module)> LoadMagicalAnimals;
    static inline std::function<void(ModAnimals& module)> SaveMagicalAnimals;

    static void Spawn(const AnimalData& data, bool move, const OwnAnimalPtr& record);
    static void Rename(AnimalInfo& kind, bool first, const OwnAnimalPtr& record, float delay);
    static void EarningUp(AnimalInfo& kind, float delay);
    static void OfferGuideAnimal(AnimalAI& animal);
    static void LoadMagical(ModAnimals& module);
    static void SaveMagical(ModAnimals& module);

    // Back to logging only; for tests.
    static void Reset();
};

}  // namespace UI
