#pragma once
// The button over an animal whose outing has ended, that collects its reward. The overlay makes it
// and starts it; what it does then comes with the outings (so far it only keeps what it was given).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class PlayLikabilityGetBtn : public engine::Behaviour, public IEventReceiver {
public:
    OwnAnimalPtr cur_info;
    engine::Ref<AnimalInfoMono> component;
    bool is_follow = false;

    void StartFollowAnimal(AnimalInfoMono* animal);

    void OnClick();
    void Update() override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
};

}  // namespace UI
