/*
 * Sorts a press into long press, double click or plain click by its start time and two flags.
 * OnPointerDown starts the clock, Update raises the long press once when the limit is passed, and
 * OnPointerClick handles what is left. Leaving the button clears both flags, which cancels a press
 * still being timed.
 */
#include "foundation/ui/widgets/DoubleClickButton.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(DoubleClickButton, "DoubleClickButton");

void DoubleClickButton::OnPointerDown(engine::PointerEventData& data) {
    Button::OnPointerDown(data);
    m_curPointDownTime = static_cast<float>(engine::Time::time());
    m_isStartPress = true;
    m_longPressTrigger = false;
}

void DoubleClickButton::Update() {
    if (!m_isStartPress || m_longPressTrigger) return;
    if (engine::Time::time() - m_curPointDownTime > m_longPressTime) {
        m_isStartPress = false;
        m_longPressTrigger = true;
        m_onLongPress.Invoke();
    }
}

void DoubleClickButton::OnPointerUp(engine::PointerEventData& data) {
    Button::OnPointerUp(data);
    m_isStartPress = false;
    m_onLongPressOver.Invoke();
}

void DoubleClickButton::OnPointerExit(engine::PointerEventData& data) {
    Button::OnPointerExit(data);
    m_isStartPress = false;
    m_longPressTrigger = false;
}

void DoubleClickButton::OnPointerClick(engine::PointerEventData& data) {
    if (m_longPressTrigger) {
        m_longPressTrigger = false;
        return;
    }
    if (data.clickCount == 2) {
        // Button::OnPointerClick is not called on this path, so the active and interactable checks
        // are made here.
        if (isActiveAndEnabled() && IsInteractable()) m_onDoubleClick.Invoke();
    } else if (data.clickCount == 1) {
        Button::OnPointerClick(data);
    }
}
