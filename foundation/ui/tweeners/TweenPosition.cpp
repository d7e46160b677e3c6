/*
 * Reads and writes a position in one of three spaces: worldSpace is checked first, then the cached
 * rectangle lookup picks anchored or local. Begin, value() and SetValue() share that choice, so
 * the position given to Begin must be in the same space.
 */
#include "foundation/ui/tweeners/TweenPosition.h"

#include "engine/resources/ComponentRegistry.h"

// The lookup runs once, even when it finds nothing: cached_ rather than mRect tells whether it was
// done.
engine::RectTransform* TweenPosition::cachedRect() {
    if (!cached_) {
        cached_ = true;
        mRect = dynamic_cast<engine::RectTransform*>(transform());
        notRectTransform = mRect.get() == nullptr;
    }
    return mRect.get();
}

void TweenPosition::Awake() { cachedRect(); }

engine::Vector3 TweenPosition::value() {
    engine::RectTransform* rect = cachedRect();
    if (worldSpace) return transform()->position();
    if (notRectTransform || !rect) return transform()->localPosition();
    const engine::Vector2 p = rect->anchoredPosition();
    return {p.x, p.y, 0};
}

void TweenPosition::SetValue(const engine::Vector3& v) {
    engine::RectTransform* rect = cachedRect();
    if (worldSpace) transform()->SetPosition(v);
    else if (notRectTransform || !rect) transform()->SetLocalPosition(v);
    else rect->SetAnchoredPosition({v.x, v.y});
}

TweenPosition* TweenPosition::Begin(engine::GameObject* target, float duration, const engine::Vector3& position,
                                    bool worldSpace) {
    TweenPosition* comp = UITweener::Prepare<TweenPosition>(target, duration);
    if (!comp) return nullptr;
    // The space decides what the current value is, so it is set before reading it.
    comp->worldSpace = worldSpace;
    comp->from = comp->value();
    comp->to = position;
    // Runs last because it may sample the end value, which needs worldSpace and `to` in place.
    comp->EndAtOnceIfInstant(duration);
    return comp;
}

void TweenPosition::Serialize(engine::Fields& f) {
    TweenValue::Serialize(f);
    f("worldSpace", worldSpace);
}

ENGINE_REGISTER_COMPONENT(TweenPosition, "TweenPosition");
