/*
 * Holds the current selection and passes it on as OnClick calls, one to the icon being left and
 * one to the icon being chosen. Template events arrive by name through OnEventDelegate and end in
 * ChooseOne.
 */
#include "activities/keep/AcIconActionController.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AcIconActionController, "AcIconActionController");

void AcIconActionController::Serialize(engine::Fields& f) { f("acIconActions", acIconActions); }

void AcIconActionController::ChooseOne(AcIconAction* icon) {
    if (!icon || icon == currentChoose.get()) return;
    const bool listed = std::any_of(acIconActions.begin(), acIconActions.end(),
                                    [icon](const engine::Ref<AcIconAction>& a) { return a.get() == icon; });
    if (!listed) return;
    // The old panel is closed before the new one opens. With nothing selected yet, this step is
    // skipped.
    if (AcIconAction* current = currentChoose.get()) current->OnClick(false);
    currentChoose = engine::Ref<AcIconAction>(icon);
    icon->OnClick(true);
}

bool AcIconActionController::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    if (method != "ChooseOne") return false;
    // The icon by its object's name.
    if (parameters.empty()) return true;
    // The first icon with that object name is taken; an unknown name leaves the selection as it
    // is, yet the event still counts as handled.
    for (const auto& icon : acIconActions) {
        if (icon && icon->gameObject()->name() == parameters[0]) {
            ChooseOne(icon.get());
            break;
        }
    }
    return true;
}

}  // namespace UI
