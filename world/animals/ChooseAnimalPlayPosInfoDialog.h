/*
 * Declares a dialog that is opened for one LeastPlayPos through Show, takes that marker in
 * OnUIShowArgs and gets its button presses by method name through OnEventDelegate.
 */
#pragma once
// The dialog of a marker at an outing's place: confirming sends the animal there (10 power).
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

// A forward declaration is enough, as the marker is used here just as a pointer and inside a Ref.
class LeastPlayPos;

class ChooseAnimalPlayPosInfoDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ChooseAnimalPlayPosInfoDialog";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> desText;
    engine::Ref<engine::Image> animalIcon;

    static void Show(LeastPlayPos* marker);

    void OnUIShowArgs(LeastPlayPos* marker);
    PLUMEUI_SHOW_ARGS(ChooseAnimalPlayPosInfoDialog)
    void OnConfirmBtnClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    engine::Ref<LeastPlayPos> marker_;
    bool confirmed_ = false;
};

}  // namespace UI
