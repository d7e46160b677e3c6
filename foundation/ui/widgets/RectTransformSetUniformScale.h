#pragma once
// Fits an image to a target width or height, keeping the aspect ratio of its sprite's own size.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

enum class UniformType { Width = 0, Height = 1 };

class RectTransformSetUniformScale : public engine::Behaviour {
public:
    float tarValue = 0;
    UniformType _UniformType = UniformType::Height;
    engine::Vector2 ori_width_height;
    engine::Ref<engine::RectTransform> _rectTransform;
    float ratio = 1;

    // Width: the width becomes tarValue; Height: the height; the other side follows by `ratio`.
    // Another type, or an initial size of 0 along the fitted side, keeps the initial size.
    void SetUniformScale(UniformType type);
    // tarValue over the initial width (Width) or height (Height); 1 otherwise or for a size of 0.
    float CalcRatio(UniformType type) const;

    void Awake() override;
    void Start() override;
    void Serialize(engine::Fields& f) override;
};
