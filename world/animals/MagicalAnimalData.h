#pragma once
// The saved state of one magical animal: its fragments, whether it is unlocked, and the name given
// at its unlock. Never edited in place: every change builds a new record from the old one.
#include <cstdint>
#include <string>

namespace UI {

struct MagicalAnimalData {
    int32_t fragment_num = 0;
    bool isUnlock = false;
    std::string modified_name;

    MagicalAnimalData() = default;
    MagicalAnimalData(int32_t fragment, bool unlock, std::string name)
        : fragment_num(fragment), isUnlock(unlock), modified_name(std::move(name)) {}
    // Reads {"fragment_num", "modified_name", "isUnlock"}; throws when the text does not read or a
    // key is missing or of another type.
    static MagicalAnimalData FromJson(const std::string& text);
    std::string ToJson() const;
};

}  // namespace UI
