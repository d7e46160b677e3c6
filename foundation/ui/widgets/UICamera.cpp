/*
 * Serialize ties the camera reference to the field name _uiCamera, through which the scene sets
 * it.
 */
#include "foundation/ui/widgets/UICamera.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(UICamera, "UICamera");

void UICamera::Serialize(engine::Fields& f) { f("_uiCamera", _uiCamera); }
