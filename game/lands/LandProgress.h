#pragma once
// On a land's object in the park: makes the land's progress bar in the world overlay, keeps it over
// the land on screen and scales it with the camera's zoom. Shown once the land is unlocked.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/lands/ProgressItem.h"

namespace Game::Scripts {

class LandProgress : public engine::Behaviour {
public:
    static constexpr float kScaleFieldOfView = 50.0f;
    static constexpr float kMaxScale = 1.5f;

    int32_t landID = 0;

    ProgressItem* progressItem() const { return _progressItem.get(); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    void Place();

    engine::Ref<ProgressItem> _progressItem;
    float _fieldOfView = 0;
};

}  // namespace Game::Scripts
