#pragma once
// What an evolve brought, for the earning-up dialog; 0 (None) is an animal's content.
namespace UI {

enum class LandEvoType { None = 0, AnimalUnlock = 1, LandEvoChange = 2, MaxAnimalNum = 3 };

}  // namespace UI
