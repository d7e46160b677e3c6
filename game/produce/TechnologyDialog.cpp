/*
 * Opens the technology dialog and fills its grid. Show overlays it on the root dialog stack, and
 * OnUIShow hands the scroller a fresh list of pointers to the infos ProduceMod owns. The cells
 * therefore work on the live levels, and an upgrade needs no copying back.
 */
#include "game/produce/TechnologyDialog.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/lists/SimpleScroller.h"
#include "game/lands/LandHooks.h"
#include "game/produce/ProduceMod.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(TechnologyDialog, "TechnologyDialog");

void TechnologyDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("TechnologyDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void TechnologyDialog::Serialize(engine::Fields& f) {
    f("scroller", scroller);
    f("closeBtn", closeBtn);
}

void TechnologyDialog::Awake() {
    if (!closeBtn) return;
    if (auto* button = closeBtn->GetComponent<engine::Button>()) {
        // The button keeps a Ref, so a click that arrives after the dialog is gone is dropped.
        engine::Ref<TechnologyDialog> self(this);
        button->onClick.AddListener([self] {
            if (TechnologyDialog* dialog = self.get()) dialog->OnCloseBtnClick();
        });
    }
}

void TechnologyDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    // Without a scroller or the module there is nothing to list, and the dialog opens with its
    // grid unfilled.
    if (!scroller || !ProduceMod::Ins()) return;
    scroller->Initialize();
    auto cells = std::make_shared<SimpleDataList>();
    // Stored as plain ProduceInfo* in type order; ProduceItem::UpdateCell casts back to exactly
    // that type, so the two must change together.
    for (ProduceInfo* info : ProduceMod::Ins()->ProduceInfos()) cells->push_back(info);
    scroller->SetDatas(cells);
}

void TechnologyDialog::OnCloseBtnClick() {
    // The tutorial's "close the technologies" step ends here once the tutorial exists.
    LandHooks::TutorialCloseProduce();
}

}  // namespace UI
