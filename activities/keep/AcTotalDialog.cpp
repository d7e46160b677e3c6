/*
 * Builds the list of usable tab icons each time the dialog is shown, selects one through the
 * controller and sets the dots. From then until it closes or is destroyed, a RedPointAction
 * listener has every listed icon work out its dot again. The icons do the opening and closing of
 * panels themselves.
 */
#include "activities/keep/AcTotalDialog.h"

#include "activities/keep/ActionRedPoint.h"

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AcTotalDialog, "AcTotalDialog");
ENGINE_REGISTER_COMPONENT(ActionRedPoint, "ActionRedPoint");

void AcTotalDialog::Show(AcDialog tab) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("AcTotalDialog.Show: no root dialog stack");
        return;
    }
    // The background is named first and the dialog second; the tab travels as the single show
    // argument.
    root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(tab)});
}

void AcTotalDialog::OnUIShowArgs(AcDialog requested) {
    actionController = engine::Ref<AcIconActionController>(GetComponent<AcIconActionController>());
    acIconActions.clear();
    AcIconAction* chosen = nullptr;
    engine::Transform* t = transform();
    if (t->childCount() > 0) {
        // The icons are expected as direct children of the dialog's first child; children without
        // an AcIconAction are passed over.
        engine::Transform* icons = t->GetChild(0);
        for (size_t i = 0; i < icons->childCount(); ++i) {
            AcIconAction* icon = icons->GetChild(i)->gameObject()->GetComponent<AcIconAction>();
            if (!icon || !icon->CheckActive()) continue;
            acIconActions.emplace_back(icon);
            if (!chosen && icon->dialogType == requested) chosen = icon;
        }
    }
    // A requested tab that is hidden falls back to the first shown icon.
    if (!chosen && !acIconActions.empty()) chosen = acIconActions.front().get();
    // The controller checks its own acIconActions, not the list built here, so an icon missing
    // from it is not selected.
    if (chosen && actionController) actionController->ChooseOne(chosen);
    CheckRedPoint();
    Listen(true);
}

void AcTotalDialog::CheckRedPoint() {
    for (const auto& icon : acIconActions)
        if (icon) icon->CheckRedPoint(icon->dialogType);
}

void AcTotalDialog::Listen(bool on) {
    // The stored listener doubles as the registered flag: a second show adds no second listener,
    // and closing followed by destruction removes it once.
    if (on && !redPointListener_) {
        engine::Ref<AcTotalDialog> self(this);
        redPointListener_.emplace([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
            if (AcTotalDialog* dialog = self.get()) dialog->CheckRedPoint();
        });
        EventManage::RedPointAction.Register(*redPointListener_);
    } else if (!on && redPointListener_) {
        // Removed before the reset, as Remove needs the listener that was registered.
        EventManage::RedPointAction.Remove(*redPointListener_);
        redPointListener_.reset();
    }
}

void AcTotalDialog::OnUIClose() {
    Listen(false);
    UIBehaviour::OnUIClose();
}

void AcTotalDialog::OnDestroy() { Listen(false); }

}  // namespace UI
