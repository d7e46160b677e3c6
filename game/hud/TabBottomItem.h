#pragma once
// One tab button of the menu panel's strip: plain (white icon, narrow) or current (coloured icon,
// widened by 440 units, with its label).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace UI {

class TabBottomItem : public engine::Behaviour {
public:
    static constexpr float kCurrentExtraWidth = 440.0f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconWhite;
    engine::Ref<engine::GameObject> text;

    // Caches the rectangle, the background and the sizes once.
    void Init();
    void SetOrigin();
    void SetCurrent();
    // The item's local height in the strip, taken by Init.
    float restY() const { return _restY; }

    void Serialize(engine::Fields& f) override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _btnBg;
    engine::Vector2 _originSize;
    engine::Vector2 _currentSize;
    float _restY = 0;
};

}  // namespace UI
