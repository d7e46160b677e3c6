/*
 * Mirrors a toggle's state onto the active state of its own object. Awake subscribes and Start
 * applies the state the toggle already has, since the listener reports only changes. The
 * subscription must outlast deactivation, so it is removed in OnDestroy and not on disable.
 */
#include "foundation/ui/widgets/ToggleDependency.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(ToggleDependency, "ToggleDependency");

void ToggleDependency::Serialize(engine::Fields& f) { f("_Toggle", _Toggle); }

void ToggleDependency::Awake() {
    engine::Toggle* toggle = _Toggle.get();
    if (!toggle) {
        engine::Log::Error("ToggleDependency on " + gameObject()->name() + ": no toggle to follow");
        return;
    }
    listener_ = toggle->onValueChanged.AddListener([self = engine::Ref<ToggleDependency>(this)](bool isOn) {
        // Checks the Ref first, because the toggle is a separate reference and may outlive this
        // component.
        if (ToggleDependency* dependency = self.get()) dependency->gameObject()->SetActive(isOn);
    });
}

void ToggleDependency::Start() {
    if (engine::Toggle* toggle = _Toggle.get()) gameObject()->SetActive(toggle->isOn());
}

void ToggleDependency::OnDestroy() {
    if (engine::Toggle* toggle = _Toggle.get(); toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}
