#pragma once
// The technology dialog: a grid with one cell per production technology.
#include "engine/core/Ref.h"
#include "foundation/ui/UIBehaviour.h"

class SimpleScroller;

namespace UI {

class TechnologyDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/TechnologyDialog";

    // Overlays the dim background and the dialog on the root dialog stack.
    static void Show();

    engine::Ref<SimpleScroller> scroller;
    engine::Ref<engine::GameObject> closeBtn;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    // The close control's own step, for the tutorial; the control's back button closes the dialog.
    void OnCloseBtnClick();

    void Awake() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
