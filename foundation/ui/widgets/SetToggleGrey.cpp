/*
 * Applies a toggle's state to the colour of a label and, on request, to the height of its own
 * rectangle. Awake looks up both parts, subscribes, and applies the current state once, so the
 * look is right before the first change. OnDestroy takes the listener off again.
 */
#include "foundation/ui/widgets/SetToggleGrey.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(SetToggleGrey, "SetToggleGrey");

void SetToggleGrey::Serialize(engine::Fields& f) { f("ChangeSize", ChangeSize); }

void SetToggleGrey::Awake() {
    _toggle = gameObject()->GetComponent<engine::Toggle>();
    engine::Transform* first = transform()->GetChild(0);
    // The label is optional: without a first child or a text on it, only the colour change is
    // skipped.
    text = first ? first->gameObject()->GetComponent<engine::Text>() : nullptr;
    engine::Toggle* toggle = _toggle.get();
    if (!toggle) {
        engine::Log::Error("SetToggleGrey on " + gameObject()->name() + ": no toggle on the object");
        return;
    }
    listener_ = toggle->onValueChanged.AddListener([self = engine::Ref<SetToggleGrey>(this)](bool isOn) {
        if (SetToggleGrey* grey = self.get()) grey->OnValueChange(isOn);
    });
    OnValueChange(toggle->isOn());
}

void SetToggleGrey::OnDestroy() {
    // The toggle may already be gone here, and `listener_` is still 0 if Awake found none.
    if (engine::Toggle* toggle = _toggle.get(); toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

void SetToggleGrey::OnValueChange(bool value) {
    if (engine::Text* label = text.get()) label->SetColor(value ? engine::Color::white : engine::Color(0.5f, 0.5f, 0.5f, 1));
    if (!ChangeSize) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, value ? 115.0f : 95.78f);
}
