#pragma once
// Where buying and granting an animal call into other parts of the game: the animal in the park
// (placed by the park's animal controller unless a test sets its function), the naming dialog and
// the tutorial's guide animal and the magical animals' load and save, which are not built yet (each call logs at debug level and does
// nothing until the part that answers it sets its function here when it starts), and the
// earning-up dialog, which opens unless a test sets its function.
#include <functional>

#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class AnimalAI;
class AnimalInfo;
class ModAnimals;

struct AnimalHooks {
    // Puts the new animal into the park (with the camera move and birth effect when `move`).
    static inline std::function<void(const AnimalData& data, bool move, const OwnAnimalPtr& record)> SpawnAnimal;
    // Opens the naming dialog for the new animal after `delay` seconds.
    static inline std::function<void(AnimalInfo& kind, bool first, const OwnAnimalPtr& record, float delay)>
        ShowRenameDialog;
    // Instead of the dialog announcing the earning rise of a new kind (opened after `delay` seconds).
    static inline std::function<void(AnimalInfo& kind, float delay)> ShowEarningUpDialog;
    // Offers a newly placed animal as the tutorial's guide animal (taken when none is set yet).
    static inline std::function<void(AnimalAI& animal)> SetGuideAnimal;
    // The magical animals' part of the module's load (their table and saved list, then the daily
    // ad-ticket check) and of its save (their saved list), run after the owned animals'.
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
