/*
 * Finds the graphic lazily and looks again on each call while none is found; without one, reading
 * gives black and writing does nothing.
 */
#include "foundation/ui/tweeners/TweenColor.h"

#include "engine/resources/ComponentRegistry.h"

engine::Graphic* TweenColor::graphic() {
    if (!mGraphic) {
        engine::Graphic* g = GetComponent<engine::Graphic>();
        if (!g) g = GetComponentInChildren<engine::Graphic>();
        mGraphic = g;
    }
    return mGraphic.get();
}

engine::Color TweenColor::value() {
    engine::Graphic* g = graphic();
    return g ? g->color() : engine::Color::black;
}

void TweenColor::SetValue(const engine::Color& color) {
    if (engine::Graphic* g = graphic()) g->SetColor(color);
}

ENGINE_REGISTER_COMPONENT(TweenColor, "TweenColor");
