/*
 * Connects the click of the button on the same object to the serialized delegate, once, in Awake;
 * without a button it logs the object's path and stays inert.
 */
#include "game/hud/ButtonEvent.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/Selectable.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(ButtonEvent, "ButtonEvent");

void ButtonEvent::Serialize(engine::Fields& f) { f("onClick", onClick); }

void ButtonEvent::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("ButtonEvent on \"" + transform()->GetPath() + "\" has no button");
        return;
    }
    // Tested at click time, because the button's listener can outlast this component.
    engine::Ref<ButtonEvent> self(this);
    button->onClick.AddListener([self] {
        if (self) self->onClick.Execute();
    });
}

}  // namespace UI
