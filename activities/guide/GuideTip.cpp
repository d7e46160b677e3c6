/*
 * Slides a tip panel from kHiddenY to its laid-out place, and on NextStep slides it back before
 * telling GuideMod that the tip's step is over.
 */
#include "activities/guide/GuideTip.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(GuideTip, "GuideTip");

void GuideTip::Serialize(engine::Fields& f) {
    f("content", content);
    int step = static_cast<int>(currentStep);
    f("currentStep", step);
    // Written back after the call so that a step loaded into the int reaches the enum.
    currentStep = static_cast<GuideStep>(step);
    f("nextTime", nextTime);
}

bool GuideTip::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "NextStep") return false;
    NextStep();
    return true;
}

void GuideTip::Start() {
    if (!content) return;
    engine::Transform* t = content->transform();
    const engine::Vector3 place = t->localPosition();
    t->SetLocalPosition({place.x, kHiddenY, place.z});
    engine::Tweens::LocalMove(t, place, 0.3f);
}

void GuideTip::NextStep() {
    // The slide takes a moment: a second tap in it ends nothing more.
    if (closing_) return;
    closing_ = true;
    // Copies for the callback, which then does not depend on the tip still existing when the slide
    // ends.
    const GuideStep step = currentStep;
    const float next = nextTime;
    auto done = [step, next] {
        // HideGuide ignores this if the tip's step is no longer the one shown.
        if (GuideMod* guide = GuideMod::Ins()) guide->HideGuide(step, next);
    };
    if (!content) {
        done();
        return;
    }
    engine::Transform* t = content->transform();
    engine::Tweens::Kill(t);
    engine::Tweens::LocalMoveY(t, kHiddenY, 0.3f).OnComplete(done);
}

}  // namespace UI::Guide
