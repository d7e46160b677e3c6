/*
 * Turns a disable into the end of the whole object, not just this component.
 */
#include "foundation/ui/widgets/DisableDestroy.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UI::DisableDestroy, "DisableDestroy");

namespace UI {

void DisableDestroy::OnDisable() { engine::Object::Destroy(gameObject()); }

}  // namespace UI
