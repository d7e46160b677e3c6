#pragma once
// The runtime view of one magical animal: its table row and saved state together. The magical
// animals' table and saved list come later; the park places those the module lists as unlocked.
#include <cstdint>
#include <string>
#include <vector>

namespace UI {

struct MagicalAnimalInfo {
    int32_t animal_id = 0;
    int32_t fragment = 0;
    int32_t curLv = 0;
    int32_t buffType = 0;
    std::string buffDesKey;
    std::string animal_name;
    std::vector<int32_t> buffValues;
    float buffValue = 0;
    bool isUnlock = false;
};

}  // namespace UI
