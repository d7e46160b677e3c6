/*
 * Opens the fishing board for a stored map area on a button click; the area stays 0 until
 * InitMapArea sets it.
 */
#include "minigames/fishing/FishBtn.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "game/data/GameData.h"
#include "minigames/fishing/FishingBoard.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishBtn, "FishBtn");

void FishBtn::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        // The listener goes through this Ref and tests it on each click, so a null one does
        // nothing.
        engine::Ref<FishBtn> self(this);
        button->onClick.AddListener([self] {
            if (FishBtn* btn = self.get()) btn->OnClick();
        });
    }
}

void FishBtn::InitMapArea(MapArea area) {
    _mapArea = area;
    gameObject()->SetName("FishBtn" + std::to_string(area));
}

void FishBtn::OnClick() {
    if (!GameData::IsGuideDone) return;
    FishingBoard::Show(_mapArea);
}

}  // namespace UI
