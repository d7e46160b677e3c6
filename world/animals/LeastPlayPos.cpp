/*
 * Supplies the text key of each play place type and asks the HUD, when there is one, to make a
 * sign icon for this marker's own object.
 */
#include "world/animals/LeastPlayPos.h"

#include "engine/resources/ComponentRegistry.h"
#include "world/scene/UIHUD.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(LeastPlayPos, "LeastPlayPos");

const std::map<PlayPlaceType, std::string>& LeastPlayPos::playType() {
    static const std::map<PlayPlaceType, std::string> keys = {
        {PlayPlaceType::Eat, "EAT"}, {PlayPlaceType::Drink, "DRINK"}, {PlayPlaceType::Rest, "REST"}};
    return keys;
}

void LeastPlayPos::CallUIHUDGenIcon() {
    if (UIHUD* hud = UIHUD::Ins()) hud->GenPlayPlaceSignIcon(gameObject());
}

}  // namespace UI
