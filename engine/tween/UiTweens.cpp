/*
 * Builds UI tweens by pairing a small getter and setter for one component property and handing
 * both to Tweens::ToMember, which checks for null, guards against the component being destroyed
 * and sets the tween's target. Typed text needs a plugin of its own, so that shortcut goes through
 * Tweens::TypeText and does those three jobs itself. The lambdas hold no state of their own; each
 * step works on the live component.
 */
#include "engine/tween/UiTweens.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tweener UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    return Tweens::ToMember<float>(
        graphic, [](const Graphic& g) { return g.color().a; },
        [](Graphic& g, const float& a) {
            // Reads the colour afresh at each step, so a red, green or blue set by other code
            // during the fade is kept.
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        },
        alpha, duration);
}

Tweener UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Tweens::ToMember<float>(
        group, [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, const float& a) { g.SetAlpha(a); },
        alpha, duration);
}

// Drives all four channels, alpha included, so running it beside Fade on the same graphic makes
// the two overwrite each other's alpha.
Tweener UiTweens::ColorTo(Graphic* graphic, const Color& color, float duration) {
    return Tweens::ToMember<Color>(
        graphic, [](const Graphic& g) { return g.color(); }, [](Graphic& g, const Color& c) { g.SetColor(c); }, color,
        duration);
}

Tweener UiTweens::FillAmount(Image* image, float amount, float duration) {
    return Tweens::ToMember<float>(
        image, [](const Image& i) { return i.fillAmount(); }, [](Image& i, const float& v) { i.SetFillAmount(v); },
        amount, duration);
}

Tweener UiTweens::AnchorPos(RectTransform* rect, const Vector2& position, float duration) {
    return Tweens::ToMember<Vector2>(
        rect, [](const RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); }, position, duration);
}

// Takes y from the rectangle at each step, so this can run together with AnchorPosY.
Tweener UiTweens::AnchorPosX(RectTransform* rect, float x, float duration) {
    return Tweens::ToMember<float>(
        rect, [](const RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, const float& v) { r.SetAnchoredPosition({v, r.anchoredPosition().y}); }, x, duration);
}

Tweener UiTweens::AnchorPosY(RectTransform* rect, float y, float duration) {
    return Tweens::ToMember<float>(
        rect, [](const RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, const float& v) { r.SetAnchoredPosition({r.anchoredPosition().x, v}); }, y, duration);
}

Tweener UiTweens::SizeDelta(RectTransform* rect, const Vector2& size, float duration) {
    return Tweens::ToMember<Vector2>(
        rect, [](const RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); }, size, duration);
}

Tweener UiTweens::TypeText(Text* text, std::string value, float duration, bool richText) {
    if (!text) {
        Log::Error("tween asked for on a null object; nothing runs");
        return Tweener();
    }
    // Both lambdas capture the Ref, not the raw pointer, since they may run after the element is
    // destroyed. The getter then yields an empty string and the setter does nothing.
    Ref<Text> ref(text);
    return Tweens::TypeText(
               [ref] {
                   Text* t = ref.get();
                   return t ? t->text() : std::string();
               },
               [ref](const std::string& s) {
                   if (Text* t = ref.get()) t->SetText(s);
               },
               std::move(value), duration, richText)
        .SetTarget(text);
}

}  // namespace engine
