/*
 * Sets the target's active state on a click; it isn't a toggle, so repeated clicks set the same
 * state, and an empty target is ignored.
 */
#include "foundation/ui/tweeners/UIButtonActivate.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

void UIButtonActivate::OnPointerClick(engine::PointerEventData&) {
    if (engine::GameObject* go = target.get()) go->SetActive(state);
}

void UIButtonActivate::Serialize(engine::Fields& f) {
    f("target", target);
    f("state", state);
}

ENGINE_REGISTER_COMPONENT(UIButtonActivate, "UIButtonActivate");
