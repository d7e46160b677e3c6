#pragma once
// The button over an animal that takes time off its outing. The overlay makes it and starts it;
// what it does then comes with the outings (so far it only keeps what it was given).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class PlayTimeGetBtn : public engine::Behaviour, public IEventReceiver {
public:
    bool isStartFollow = false;
    engine::Ref<engine::GameObject> followTarget;

    void StartFollow(engine::GameObject* animal);

    void OnClick();
    void Update() override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
};

}  // namespace UI
