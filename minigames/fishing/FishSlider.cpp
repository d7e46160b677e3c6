/*
 * Shows a fill image as a progress bar during the Fishing state and hides it in the others. The
 * listener added in Awake drives the visibility, while UpdateProgress sets the fill.
 */
#include "minigames/fishing/FishSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "minigames/fishing/FishManager.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishSlider, "FishSlider");

void FishSlider::Serialize(engine::Fields& f) { f("fishSliderFg", fishSliderFg); }

void FishSlider::Awake() {
    FishManager::AddStateListener(this, [this](FishState state) { OnState(state); });
}

// The listener captures this, so it must not outlive the component.
void FishSlider::OnDestroy() { FishManager::RemoveStateListeners(this); }

void FishSlider::UpdateProgress(float progress) {
    // Values outside 0..1 are accepted: 1.2 fills the bar like 1.
    if (fishSliderFg) fishSliderFg->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

void FishSlider::OnState(FishState state) {
    if (state == FishState::Fishing) {
        UpdateProgress(0);
        gameObject()->SetActive(true);
    } else {
        gameObject()->SetActive(false);
    }
}

}  // namespace UI
