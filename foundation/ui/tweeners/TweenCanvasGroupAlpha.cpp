/*
 * Resolves the canvas group on first use and keeps the reference, so value() and SetValue() go
 * through group() without a null check.
 */
#include "foundation/ui/tweeners/TweenCanvasGroupAlpha.h"

#include "engine/resources/ComponentRegistry.h"

engine::CanvasGroup* TweenCanvasGroupAlpha::group() {
    if (!mGroup) {
        engine::CanvasGroup* g = GetComponent<engine::CanvasGroup>();
        if (!g) g = GetComponentInChildren<engine::CanvasGroup>();
        if (!g) g = gameObject()->AddComponent<engine::CanvasGroup>();
        mGroup = g;
    }
    return mGroup.get();
}

ENGINE_REGISTER_COMPONENT(TweenCanvasGroupAlpha, "TweenCanvasGroupAlpha");
