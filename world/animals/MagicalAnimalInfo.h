#pragma once
// The magical animals: a table row (MagicAnimalContent), the saved state of one animal
// (MagicalAnimalData.h) and the runtime view of both together
// (MagicalAnimalInfo), which the pages, the park and the buff sums read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


namespace UI {

// One row of the "MagicalAnimalInfo" table.
struct MagicAnimalContent {
    int32_t originalId = 0;
    int32_t buffType = 0;
    std::string buffDesTypeKey;
    // The buff at levels 1 to 5 (index 0 = level 1).
    std::shared_ptr<const std::vector<int32_t>> lv_value;
};

struct MagicalAnimalInfo {
    int32_t animal_id = 0;
    int32_t fragment = 0;
    int32_t curLv = 0;
    int32_t buffType = 0;
    std::string buffDesKey;
    std::string animal_name;
    // The row's values, shared with the table.
    std::shared_ptr<const std::vector<int32_t>> buffValues;
    float buffValue = 0;
    bool isUnlock = false;

    // The buff at the current level (0 outside the five values).
    int32_t ValueAt(int32_t level) const {
        if (!buffValues || level < 1 || level > static_cast<int32_t>(buffValues->size())) return 0;
        return (*buffValues)[static_cast<size_t>(level - 1)];
    }
};

}  // namespace UI
