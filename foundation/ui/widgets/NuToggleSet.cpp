/*
 * Turns a toggle's change event into the active state of two nodes. Awake finds the toggle on the
 * same object and subscribes, each change runs Refresh, and OnDestroy unsubscribes. Refresh can
 * also be called directly to bring the nodes in line before any change.
 */
#include "foundation/ui/widgets/NuToggleSet.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(NuTool::NuToggleSet, "NuToggleSet");

namespace NuTool {

void NuToggleSet::Serialize(engine::Fields& f) {
    f("onNode", onNode);
    f("offNode", offNode);
}

void NuToggleSet::Awake() {
    _toggle = gameObject()->GetComponent<engine::Toggle>();
    engine::Toggle* toggle = _toggle.get();
    if (!toggle) {
        engine::Log::Error("NuToggleSet on " + gameObject()->name() + ": no toggle on the object");
        return;
    }
    // The listener holds a Ref and checks it, so an event that comes after this object is gone
    // does nothing.
    listener_ = toggle->onValueChanged.AddListener([self = engine::Ref<NuToggleSet>(this)](bool isOn) {
        if (NuToggleSet* set = self.get()) set->OnValueChange(isOn);
    });
}

void NuToggleSet::OnDestroy() {
    if (engine::Toggle* toggle = _toggle.get(); toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

// Ignores the passed value; Refresh reads the toggle itself, so both ways in give the same result.
void NuToggleSet::OnValueChange(bool) { Refresh(); }

void NuToggleSet::Refresh() {
    engine::Toggle* toggle = _toggle.get();
    if (!toggle) {
        engine::Log::Warning("NuToggleSet on " + gameObject()->name() + ": its toggle is gone");
        return;
    }
    const bool on = toggle->isOn();
    if (engine::GameObject* node = onNode.get()) node->SetActive(on);
    if (engine::GameObject* node = offNode.get()) node->SetActive(!on);
}

}  // namespace NuTool
