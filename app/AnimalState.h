#pragma once
// What `state` shows of the animals.
#include <string>

namespace app {

// ",\"animals\":{...}" once the animal module is loaded: the interaction power and its count-down,
// the id counter, every owned record in insertion order, and, while the park has its animal
// controller, every animal in it ("scene": object name, area, travelling, agent speed, walk and run
// speeds, sound clip and whether it plays); empty before.
std::string AnimalStateJson();

}  // namespace app
