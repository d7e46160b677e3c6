#include "activities/achievements/AchievementMod.h"

#include "engine/resources/ComponentRegistry.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AchievementMod, "AchievementMod");

}  // namespace UI
