/*
 * Derives a rectangle's size from the initial size and a factor fixed in Awake. Awake must run
 * before Start, which applies the result. Sizes are computed from the stored initial size and not
 * the current one, so repeated calls do not add up.
 */
#include "foundation/ui/widgets/RectTransformSetUniformScale.h"

#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_COMPONENT(RectTransformSetUniformScale, "RectTransformSetUniformScale");

namespace {

// The comparison also rejects NaN, so a side that passes can be divided by.
bool Usable(float side) { return side > 0 && std::isfinite(side); }

}  // namespace

void RectTransformSetUniformScale::Serialize(engine::Fields& f) {
    f("tarValue", tarValue);
    f("_UniformType", _UniformType);
}

void RectTransformSetUniformScale::Awake() {
    // Must come before the size is read below, or the aspect ratio would be that of the template's
    // rectangle and not of the sprite.
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetNativeSize();
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    ori_width_height = _rectTransform ? _rectTransform->size() : engine::Vector2{};
    ratio = CalcRatio(_UniformType);
}

void RectTransformSetUniformScale::Start() { SetUniformScale(_UniformType); }

// An initial 200 x 100 fitted to a height of 50 gives 0.5, and SetUniformScale then sets 100 x 50.
float RectTransformSetUniformScale::CalcRatio(UniformType type) const {
    const float side = type == UniformType::Width ? ori_width_height.x : ori_width_height.y;
    if ((type != UniformType::Width && type != UniformType::Height) || !Usable(side)) return 1;
    return tarValue / side;
}

void RectTransformSetUniformScale::SetUniformScale(UniformType type) {
    engine::RectTransform* rect = _rectTransform.get();
    if (!rect) return;
    engine::Vector2 size = ori_width_height;
    if (type == UniformType::Width && Usable(ori_width_height.x)) size = {tarValue, ori_width_height.y * ratio};
    else if (type == UniformType::Height && Usable(ori_width_height.y)) size = {ori_width_height.x * ratio, tarValue};
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}
