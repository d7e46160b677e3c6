/*
 * Passes a jar's tap to the dialog's GerReward with its number i, provided canclick is set.
 */
#include "minigames/insects/GlassClick.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Graphic.h"
#include "minigames/insects/BuChongGameDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(GlassClick, "GlassClick");

void GlassClick::Serialize(engine::Fields& f) {
    f("i", i);
    f("gameDialog", gameDialog);
}

void GlassClick::OnPointerClick(engine::PointerEventData&) {
    BuChongGameDialog* dialog = gameDialog.get();
    if (!dialog || !dialog->canclick) return;
    // A jar is tapped once.
    if (auto* picture = gameObject()->GetComponent<engine::Image>()) picture->SetRaycastTarget(false);
    // Cleared before the draw, so the other jars stay shut until a watched video sets it again.
    dialog->canclick = false;
    dialog->GerReward(i);
}

}  // namespace UI
