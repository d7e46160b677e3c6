/*
 * Starts the half-second fade from two hooks: on show unless onlyOnResume is set, and on resume
 * after a covering page has closed, whatever that flag says.
 */
#include "foundation/ui/UIFadeIn.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/Black.h"

namespace UI {

namespace {
constexpr float kFade = 0.5f;
}

void UIFadeIn::OnUIShow(const PlumeUI::UIArgs& /*args*/) {
    if (!onlyOnResume) Black::FadeIn(kFade);
}

void UIFadeIn::OnUIResume(bool fromCover) {
    if (fromCover) Black::FadeIn(kFade);
}

void UIFadeIn::Serialize(engine::Fields& f) { f("onlyOnResume", onlyOnResume); }

ENGINE_REGISTER_COMPONENT(UIFadeIn, "UIFadeIn");

}  // namespace UI
