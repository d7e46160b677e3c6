#pragma once
// The fishing button over a fishing point: it opens the fishing screen of its area once the
// first-run tutorial is done.
#include "engine/core/Behaviour.h"
#include "minigames/fishing/FishData.h"

namespace UI {

class FishBtn : public engine::Behaviour {
public:
    MapArea _mapArea = 0;

    void InitMapArea(MapArea area);
    void OnClick();

    void Awake() override;
};

}  // namespace UI
