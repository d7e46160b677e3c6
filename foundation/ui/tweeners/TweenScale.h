/*
 * Plugs the local scale into TweenValue, which does the blending and calls value() and SetValue().
 */
#pragma once
// Scales an object (its local scale).
#include "engine/math/Vector3.h"
#include "foundation/ui/tweeners/TweenValue.h"

class TweenScale : public TweenValue<engine::Vector3> {
public:
    TweenScale() {
        from = engine::Vector3::one;
        to = engine::Vector3::one;
    }

    engine::Vector3 value() override { return transform()->localScale(); }
    void SetValue(const engine::Vector3& v) override { transform()->SetLocalScale(v); }

    // Starts from the scale the target has at the call, not from the constructor's one.
    static TweenScale* Begin(engine::GameObject* target, float duration, const engine::Vector3& scale) {
        return BeginTo<TweenScale>(target, duration, scale);
    }
};
