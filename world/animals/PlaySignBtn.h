#pragma once
// The short-lived sign over a tapped animal that opens its close-up board. The overlay makes it and
// starts it; what it does then comes with the outings (so far it only keeps what it was given).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/AnimalInfoMono.h"

namespace UI {

class PlaySignBtn : public engine::Behaviour, public IEventReceiver {
public:
    engine::Ref<AnimalInfoMono> cur_info;
    engine::Ref<engine::Image> faceIcon;
    bool is_follow = false;
    float timer = 0;

    void StartCountDown(AnimalInfoMono* animal);
    void Serialize(engine::Fields& f) override;

    static constexpr float kLife = 3.0f;
    void OnClick();
    void Update() override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
};

}  // namespace UI
