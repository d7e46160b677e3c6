#pragma once
// A bar that fills toward a target fraction of its background, calls back when it is full, and can
// fade out after the fill (and come back).
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class AutoBar : public engine::Behaviour {
public:
    static constexpr float kFade = 0.3f;

    // The filled image (its fill amount is the fraction); its own image when unset.
    engine::Ref<engine::Image> bar;

    // Empty, opaque and at its full scale.
    void ResetBar();
    // Sets the fill to target (clamped to 0..1); at 1 calls cb; with `disappear` fades the bar out
    // afterwards, and shows it again, empty, when `appear`.
    void BarReachTarget(float target, std::function<void()> cb, bool disappear, bool appear);
    void SetFill(float value);
    float Fill() const;

    void Awake() override;
    void Serialize(engine::Fields& f) override;
};
