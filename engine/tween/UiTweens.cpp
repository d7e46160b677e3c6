#include "engine/tween/UiTweens.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A value of a component reached through a Ref, so a destroyed component is never written.
template <class T, class C, class Get, class Set>
Tweener ComponentValue(C* component, Get get, Set set, const T& to, float duration) {
    if (!component) {
        Log::Error("UI tween asked for on a null component; nothing runs");
        return Tweener();
    }
    Ref<C> ref(component);
    return Tweens::To<T>(
               [ref, get]() -> T {
                   C* c = ref.get();
                   return c ? get(*c) : T{};
               },
               [ref, set](const T& v) {
                   if (C* c = ref.get()) set(*c, v);
               },
               to, duration)
        .SetTarget(component);
}

}  // namespace

Tweener UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    return ComponentValue<float>(
        graphic, [](const Graphic& g) { return g.color().a; },
        [](Graphic& g, const float& a) {
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        },
        alpha, duration);
}

Tweener UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return ComponentValue<float>(
        group, [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, const float& a) { g.SetAlpha(a); },
        alpha, duration);
}

Tweener UiTweens::ColorTo(Graphic* graphic, const Color& color, float duration) {
    return ComponentValue<Color>(
        graphic, [](const Graphic& g) { return g.color(); }, [](Graphic& g, const Color& c) { g.SetColor(c); }, color,
        duration);
}

Tweener UiTweens::FillAmount(Image* image, float amount, float duration) {
    return ComponentValue<float>(
        image, [](const Image& i) { return i.fillAmount(); }, [](Image& i, const float& v) { i.SetFillAmount(v); },
        amount, duration);
}

Tweener UiTweens::AnchorPos(RectTransform* rect, const Vector2& position, float duration) {
    return ComponentValue<Vector2>(
        rect, [](const RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); }, position, duration);
}

Tweener UiTweens::AnchorPosX(RectTransform* rect, float x, float duration) {
    return ComponentValue<float>(
        rect, [](const RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, const float& v) { r.SetAnchoredPosition({v, r.anchoredPosition().y}); }, x, duration);
}

Tweener UiTweens::AnchorPosY(RectTransform* rect, float y, float duration) {
    return ComponentValue<float>(
        rect, [](const RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, const float& v) { r.SetAnchoredPosition({r.anchoredPosition().x, v}); }, y, duration);
}

Tweener UiTweens::SizeDelta(RectTransform* rect, const Vector2& size, float duration) {
    return ComponentValue<Vector2>(
        rect, [](const RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); }, size, duration);
}

Tweener UiTweens::TypeText(Text* text, std::string value, float duration, bool richText) {
    if (!text) {
        Log::Error("UI tween asked for on a null text; nothing runs");
        return Tweener();
    }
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
