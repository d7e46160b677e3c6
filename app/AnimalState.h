#pragma once
// What `state` shows of the animals.
#include <string>

namespace app {

// ",\"animals\":{...}" once the animal module is loaded: the interaction power and its count-down,
// the id counter, and every owned record in insertion order; empty before.
std::string AnimalStateJson();

}  // namespace app
