#pragma once
// The kinds of entity the entity module groups.
#include <string>

namespace Halden {

enum class EntityGroupType : int { Default = 0, Player = 1, Monster = 2, Weapon = 3, Effect = 4, Skill = 5, Scene = 6, Box = 7 };

// The enumeration name ("Monster"); the number for a value outside the enumeration.
std::string EntityGroupTypeName(EntityGroupType type);

}  // namespace Halden
