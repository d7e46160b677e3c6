#pragma once
// The button over an animal that takes time off its outing. The overlay makes it and starts it;
// what it does then comes with the outings (so far it only keeps what it was given).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI {

class PlayTimeGetBtn : public engine::Behaviour {
public:
    bool isStartFollow = false;
    engine::Ref<engine::GameObject> followTarget;

    void StartFollow(engine::GameObject* animal);
};

}  // namespace UI
