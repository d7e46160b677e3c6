#pragma once
// The unlock dialog of a land: its name, payout, price and the animal kinds it brings.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class LandInfo;

class UnlockDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/UnlockDialog";

    static void Show(LandInfo* info);
    // One icon of each kind the land sells at its evolve level, cloned from the template under the
    // parent; the template is hidden.
    static void ShowAnimals(const LandInfo& info, engine::Image* animalTemplate, engine::Transform* animalParent);

    engine::Ref<engine::Text> landName, earningText, costText;
    engine::Ref<engine::Image> landIcon, animalTemplate;
    engine::Ref<engine::Transform> animalParent;

    void OnUIShowArgs(LandInfo* info);
    PLUMEUI_SHOW_ARGS(UnlockDialog)
    void UnlockClick();

    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    LandInfo* _info = nullptr;
    engine::Ref<engine::ContentSizeFitter> _earningSize;
    engine::Ref<engine::ContentSizeFitter> _costSize;
    bool closed_ = false;
};

}  // namespace UI
