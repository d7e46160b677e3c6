/*
 * Turns a group kind into text by indexing a table kept in enumerator order: 2 gives "Monster", 8
 * gives "8".
 */
#include "foundation/halden/EntityGroupType.h"

namespace Halden {

std::string EntityGroupTypeName(EntityGroupType type) {
    static const char* const kNames[] = {"Default", "Player", "Monster", "Weapon", "Effect", "Skill", "Scene", "Box"};
    const int i = static_cast<int>(type);
    if (i >= 0 && i < static_cast<int>(std::size(kNames))) return kNames[i];
    return std::to_string(i);
}

}  // namespace Halden
