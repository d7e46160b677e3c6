#pragma once
// The sign over one marker of a play place. The overlay makes it and starts it; what it does then
// comes with the outings (so far it only keeps what it was given).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class AnimalPlaySignBtn : public engine::Behaviour, public IEventReceiver {
public:
    engine::Ref<engine::GameObject> playPosInfo;
    bool is_follow = false;

    void StartFollowWorldPos(engine::GameObject* marker);

    void OnSelfButtonClick();
    void Update() override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
};

}  // namespace UI
