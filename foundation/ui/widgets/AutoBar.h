#pragma once
// A vertical fill bar: the fill's height is a share of the background's. It can fill at once or
// smoothly, and fade out (shrinking back into view or leaving the object inactive) when full.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class AutoBar : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> bg;
    engine::Ref<engine::RectTransform> top;
    engine::RoutineHandle co;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isfading = false;

    // Empty fill, full alpha, scale 1.
    void ResetBar();
    // Fills to target (0..1) at once; cb runs when the bar is full; with disappear the fade-out
    // starts, and with appear the bar comes back after it.
    void BarReachTarget(float target, std::function<void()> cb, bool disappear, bool appear);
    // Fills to target (0..1) linearly over `time` seconds (at once for 0); ending within 10 units
    // of full runs cb and fades the bar out for good.
    void BarReachTargetSmoothly(float target, float time, std::function<void()> cb);

    void Awake() override;
    void OnEnable() override;
    void Serialize(engine::Fields& f) override;

private:
    float FillHeight() const;
    void SetFillHeight(float height);
    float FullHeight() const;
    void StartFade(bool appear);
    engine::Routine Fill(float to, float time, std::function<void()> cb);
    engine::Routine Fade(bool appear);
};
