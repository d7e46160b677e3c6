#pragma once
// The countdown circle of an outing's marker action. The overlay makes it and starts it; what it
// does then comes with the outings (so far it only keeps what it was given).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI {

class AnimalPlayCountDownSign : public engine::Behaviour {
public:
    engine::Ref<engine::Image> leftTimeImage;
    bool is_follow = false;
    engine::Ref<engine::GameObject> infoMono;
    float timer = 0;

    void StartFollow(engine::GameObject* animal);
    void Serialize(engine::Fields& f) override;

    void Update() override;
};

}  // namespace UI
