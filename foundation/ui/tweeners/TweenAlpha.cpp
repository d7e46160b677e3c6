/*
 * Reads and writes the alpha of one UI graphic for the tween. The graphic is looked up when first
 * needed, on the object itself before its children, and then kept; without one, value gives 0 and
 * SetValue does nothing.
 */
#include "foundation/ui/tweeners/TweenAlpha.h"

#include "engine/resources/ComponentRegistry.h"

engine::Graphic* TweenAlpha::graphic() {
    if (!mGraphic) {
        engine::Graphic* g = GetComponent<engine::Graphic>();
        if (!g) g = GetComponentInChildren<engine::Graphic>();
        mGraphic = g;
    }
    return mGraphic.get();
}

float TweenAlpha::value() {
    engine::Graphic* g = graphic();
    return g ? g->color().a : 0.0f;
}

void TweenAlpha::SetValue(const float& alpha) {
    engine::Graphic* g = graphic();
    if (!g) return;
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
    // SetEnabled is called only on a change of state. An alpha above 0 also switches on a graphic
    // that was disabled elsewhere.
    if (AutoDisableByAlpha && g->enabled() != (alpha > 0)) g->SetEnabled(alpha > 0);
}

void TweenAlpha::Serialize(engine::Fields& f) {
    TweenValue::Serialize(f);
    f("AutoDisableByAlpha", AutoDisableByAlpha);
}

ENGINE_REGISTER_COMPONENT(TweenAlpha, "TweenAlpha");
