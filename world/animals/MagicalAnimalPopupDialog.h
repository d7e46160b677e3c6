#pragma once
// The unlock pop-up of a magical animal: its fragments against the unlock count and its buff; the
// button unlocks it, places it in the park and asks for its name.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/MagicalAnimalInfo.h"

namespace UI {

class MagicalAnimalPopupDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/MagicalAnimalPopupDialog";

    engine::Ref<engine::Text> FragmentProText;
    engine::Ref<engine::Text> AnimalNameText;
    engine::Ref<engine::Text> BuffDesText;
    engine::Ref<engine::Image> animalIcon;
    engine::Ref<engine::Image> fragmentFillBar;
    engine::Ref<engine::Button> unlockBtn;

    static void Show(const MagicalAnimalInfo& info);
    // The buff line of a magical animal at its current level (the cells and the pop-up).
    static std::string BuffText(const MagicalAnimalInfo& info, bool withValue);

    void OnUIShowArgs(MagicalAnimalInfo info);
    PLUMEUI_SHOW_ARGS(MagicalAnimalPopupDialog)
    void OnUnlockBtnClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    MagicalAnimalInfo _animalInfo;
    bool unlocking_ = false;
};

}  // namespace UI
