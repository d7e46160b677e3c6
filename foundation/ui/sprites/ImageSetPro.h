#pragma once
// A progress bar of two rectangles: `top` is given `pro` times the width of `bottom`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class ImageSetPro : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> bottom;
    engine::Ref<engine::RectTransform> top;

    // `pro` is clamped to 0..1.
    void SetPro(float pro);
    void Serialize(engine::Fields& f) override;
};
