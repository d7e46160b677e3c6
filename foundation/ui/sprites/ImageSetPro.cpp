/*
 * Sets a progress bar's fill by resizing one rectangle in proportion to the other's current width;
 * a later change of that width needs another SetPro.
 */
#include "foundation/ui/sprites/ImageSetPro.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

void ImageSetPro::SetPro(float pro) {
    if (!bottom || !top) {
        engine::Log::Error("progress bar \"" + transform()->GetPath() + "\" lacks its bottom or top rectangle");
        return;
    }
    // std::clamp would pass NaN through, so it becomes 0 first. With 0.25 and a bottom 400 wide,
    // top becomes 100 wide.
    pro = std::clamp(std::isnan(pro) ? 0.0f : pro, 0.0f, 1.0f);
    top->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, pro * bottom->rect().width);
}

void ImageSetPro::Serialize(engine::Fields& f) {
    f("bottom", bottom);
    f("top", top);
}

ENGINE_REGISTER_COMPONENT(ImageSetPro, "ImageSetPro");
