#pragma once
// Celebrates a rise of income: the content slides in after the caller's delay, a tap slides it away,
// closes the dialog and brings the main board's bars back.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/lands/EarningUpInfo.h"

namespace UI {

class EarningUpDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/EarningUpDialog";
    static constexpr float kHiddenY = -1000.0f;

    static void Show(const EarningUpInfo& info, float delay);

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Image> icon, unlock_animal;
    engine::Ref<engine::Text> nameText, levelText, detailText, landEvoDes, singleCoinUp;
    engine::Ref<engine::GameObject> animal_add, land_expand, animal_unlock;

    void OnUIShowArgs(const EarningUpInfo& info, float delay);
    PLUMEUI_SHOW_ARGS(EarningUpDialog)
    void OnClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool clicked_ = false;
};

}  // namespace UI
