#pragma once
// The confirmation of a replacement: the animal before and after (it keeps its name and half its
// likability); confirming plays a rewarded video, and the replacement happens after it (UICtrl).
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class AnimalInfo;

class ReplacementDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ReplacementDialog";

    engine::Ref<engine::Image> before;
    engine::Ref<engine::Image> after;
    engine::Ref<engine::Image> before_face;
    engine::Ref<engine::Image> after_face;
    engine::Ref<engine::Image> before_bar;
    engine::Ref<engine::Image> after_bar;
    engine::Ref<engine::Text> before_text;
    engine::Ref<engine::Text> after_text;
    OwnAnimalPtr info_1;
    OwnAnimalPtr info_2;
    AnimalInfo* new_animal = nullptr;
    bool is_in_interactive = false;

    static void Show(const OwnAnimalPtr& info1, const OwnAnimalPtr& info2, bool isInInteractive);

    void OnUIShowArgs(OwnAnimalPtr info1, OwnAnimalPtr info2, bool isInInteractive);
    PLUMEUI_SHOW_ARGS(ReplacementDialog)
    void OnConfirmClick();
    void OnGiveUpClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool acted_ = false;
};

}  // namespace UI
