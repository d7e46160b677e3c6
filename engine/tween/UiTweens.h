#pragma once
// Tween shortcuts for the UI: fades of graphics and canvas groups, colours, image fill, anchored
// moves and sizes of rectangles, and typed text. Each tween targets the component it drives, so
// Tweens::Kill(component) stops it and a destroyed component ends it quietly.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

class UiTweens {
public:
    // The graphic's alpha; its red, green and blue stay as they are each step.
    static Tweener Fade(Graphic* graphic, float alpha, float duration);
    static Tweener Fade(CanvasGroup* group, float alpha, float duration);
    static Tweener ColorTo(Graphic* graphic, const Color& color, float duration);
    static Tweener FillAmount(Image* image, float amount, float duration);
    static Tweener AnchorPos(RectTransform* rect, const Vector2& position, float duration);
    static Tweener AnchorPosX(RectTransform* rect, float x, float duration);
    static Tweener AnchorPosY(RectTransform* rect, float y, float duration);
    static Tweener SizeDelta(RectTransform* rect, const Vector2& size, float duration);
    // Types `text` into the element over `duration` (linear), over what it shows at the start; with
    // `richText`, markup tags are written whole.
    static Tweener TypeText(Text* text, std::string value, float duration, bool richText = true);
};

}  // namespace engine
