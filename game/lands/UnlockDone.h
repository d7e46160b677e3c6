#pragma once
// The celebration after an unlock: the land and its animal kinds slide in once the map has shown the
// new land, and a tap slides them away and brings the main board's bars back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class LandInfo;

class UnlockDone : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/UnlockDone";
    static constexpr float kHiddenY = -1000.0f;

    static void Show(LandInfo* info);

    engine::Ref<engine::Text> landName;
    engine::Ref<engine::Image> landIcon, animalTemplate;
    engine::Ref<engine::Transform> animalParent;
    engine::Ref<engine::Transform> content;

    void OnUIShowArgs(LandInfo* info);
    PLUMEUI_SHOW_ARGS(UnlockDone)
    void OnClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    int32_t _cur_unlock_land = -1;
    float restY_ = 0;
    bool clicked_ = false;
};

}  // namespace UI
