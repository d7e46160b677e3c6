#pragma once
// The progress bar over an animal on an outing. The overlay makes it and starts it; what it does
// then comes with the outings (so far it only keeps what it was given).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "world/animals/AnimalInfoMono.h"

namespace UI {

class AnimalPlayTimeProBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> leftTimeImage;
    bool is_follow = false;
    engine::Ref<AnimalInfoMono> infoMono;
    float fieldOfView = 0;

    void StartFollow(AnimalInfoMono* animal);
    void Serialize(engine::Fields& f) override;

    void Update() override;
    void LateUpdate() override;
};

}  // namespace UI
