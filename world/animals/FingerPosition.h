#pragma once
// The swipe area of the feeding game: an upward swipe, long enough, ending high enough on the
// screen and not held too long, throws the chosen food at the board's animal, when there is power
// for it. While the area is shown the food in front of the camera is shown too.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace UI {

class GoodsBtn;
class Throw;

class FingerPosition : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler {
public:
    // A swipe throws only when it is at least this long (pixels), ends at least this high on the
    // screen (pixels from the bottom) and lasts at most this long (seconds).
    static constexpr float kMinLength = 20;
    static constexpr float kMinReleaseY = 400;
    static constexpr float kMaxPress = 3;

    engine::Vector2 p1;
    engine::Vector2 p2;
    // The press time, then how long the press lasted.
    float time = 0;
    bool down = false;
    engine::Ref<GoodsBtn> goods;
    engine::Ref<UI::Throw> Throw;

    // Whether a press from `from` to `to` lasting `seconds` is a throw.
    static bool IsThrow(engine::Vector2 from, engine::Vector2 to, float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    // The swipe is read from its press and release; the area takes the move between them, so that
    // nothing under it is dragged along.
    void OnDrag(engine::PointerEventData& /*data*/) override {}
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
