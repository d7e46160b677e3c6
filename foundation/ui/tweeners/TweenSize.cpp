/*
 * Reads and writes one side of a UI rectangle, looked up on each call; without a rectangle,
 * writing does nothing.
 */
#include "foundation/ui/tweeners/TweenSize.h"

#include <cmath>

int TweenSize::value() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return 0;
    const engine::Vector2 size = rect->size();
    // A side of 99.6 reads as 100.
    return static_cast<int>(std::lround(axis_ == engine::RectTransform::Axis::Horizontal ? size.x : size.y));
}

void TweenSize::SetValue(const int& size) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->SetSizeWithCurrentAnchors(axis_, static_cast<float>(size));
    }
}
