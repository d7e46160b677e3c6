#pragma once
// One entry of a replacement list: the animal to give up (stage 1) or a kind to become (stage 2,
// standing for the first owned record of that kind).
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

struct ReplaceItemInfo {
    int item_dynamic_id = 0;
    int item_fixed_id = 0;
    int choose_stage = 1;
    bool choosed = false;
    OwnAnimalPtr OwnAnimal;
};

}  // namespace UI
