#pragma once
// One marker of a play place: eat, drink or rest, by its child index.
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "world/animals/PlayPlaceType.h"

namespace UI {

class LeastPlayPos : public engine::Behaviour {
public:
    PlayPlaceType cur_type = PlayPlaceType::Eat;
    // The text key of each marker type.
    static const std::map<PlayPlaceType, std::string>& playType();

    void CallUIHUDGenIcon();
};

}  // namespace UI
