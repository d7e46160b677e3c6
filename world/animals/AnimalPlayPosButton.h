#pragma once
// A play place's button while the board chooses where to send its animal: it grows in whenever it
// is shown, stays where it was put, and opens the mode dialog for its place.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class AnimalPlayPos;

class AnimalPlayPosButton : public engine::Behaviour, public IEventReceiver {
public:
    engine::Ref<UI::AnimalPlayPos> AnimalPlayPos;
    engine::Ref<engine::GameObject> cur_animal;

    void OnClick();
    void OnEnable() override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
};

}  // namespace UI
