#pragma once
// A button that also reports double clicks and long presses (more than 1 s, scaled time). A long
// press raises no ordinary click: the release comes before the click, so the mark of the long
// press stays until that click has been swallowed.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class DoubleClickButton : public engine::Button {
public:
    static constexpr float m_longPressTime = 1.0f;

    float m_curPointDownTime = 0;
    bool m_isStartPress = false;
    bool m_longPressTrigger = false;
    engine::UIEvent<> m_onLongPress;
    engine::UIEvent<> m_onDoubleClick;
    engine::UIEvent<> m_onLongPressOver;

    engine::UIEvent<>& OnDoubleClick() { return m_onDoubleClick; }
    engine::UIEvent<>& OnLongPress() { return m_onLongPress; }
    // Raised on every release, long press or not.
    engine::UIEvent<>& OnLongPressOver() { return m_onLongPressOver; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void Update() override;
};
