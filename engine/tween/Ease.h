#pragma once
// Easing equations: each maps the time fraction t in 0..1 to an eased fraction, 0 at 0 and 1 at 1.
// "In" eases start slowly, "Out" eases end slowly, "InOut" join an in half and an out half at 0.5.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // Set by SetEase(curve): the tween follows an animation curve over 0..1.
    Custom,
};

class Easing {
public:
    // Passed for `overshoot`: each ease's own default (1.70158 for back, amplitude 1 for elastic).
    static constexpr float kDefault = -1.0f;
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kDefaultPeriod = 0.3f;

    // `overshoot` is the back eases' overshoot (negative: 1.70158; the in-out form scales it by
    // 1.525) and the elastic eases' amplitude (values below 1 count as 1); `period` is the elastic
    // period (0 or less: the default 0.3). Custom evaluates as Linear here. t is clamped to 0..1.
    static float Evaluate(Ease ease, float t, float overshoot = kDefault, float period = kDefaultPeriod);

    // The bounce parabolas on their own, for the bounce eases and for callers that compose them.
    static float OutBounce(float t);
};

}  // namespace engine
