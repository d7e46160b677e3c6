#pragma once
// The fishing-times counter of the fishing screen: it follows the count, points at its add button
// at zero, and the add button opens the recovery unless the times are full.
#include "foundation/ui/tweeners/EventDelegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI {

class BaitsShow : public engine::Behaviour, public ::IEventReceiver {
public:
    // The template's buttons, by method name.
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    engine::Ref<engine::Text> Counts;
    engine::Ref<engine::GameObject> finger;

    void OnAddButtonClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    void ShowCount(int32_t count);
};

}  // namespace UI
