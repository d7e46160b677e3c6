/*
 * Scrolls an image's texture rectangle over time in a routine; StartMove replaces any scroll under
 * way, and one cut short this way raises no finish event.
 */
#include "minigames/lucky/ImageUVMoveII.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "game/data/EventManage.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(ImageUVMoveII, "ImageUVMoveII");

void ImageUVMoveII::Awake() { image_ = engine::Ref<engine::RawImage>(gameObject()->GetComponent<engine::RawImage>()); }

void ImageUVMoveII::Serialize(engine::Fields&) {}

void ImageUVMoveII::StartMove(float time, float targetU, float targetV) {
    StopAllRoutines();
    moving_ = true;
    StartRoutine(Move(time, targetU, targetV), "move");
}

engine::Routine ImageUVMoveII::Move(float time, float targetU, float targetV) {
    auto place = [this](float u, float v) {
        if (engine::RawImage* image = image_.get()) image->SetUvRect(engine::Rect{u, v, 1, 1});
    };
    place(0, 0);
    time = std::max(0.0f, time);
    // A time of 0 skips the loop, so t / time never divides by 0.
    for (float t = 0; t < time; t += engine::Time::deltaTime()) {
        const float a = curve.Evaluate(t / time);
        place(a * targetU, a * targetV);
        co_await engine::NextFrame();
    }
    // The loop's last frame falls short of the end, so the exact target is set here. moving_ is
    // cleared before the event, so listeners already see the reel at rest.
    place(targetU, targetV);
    moving_ = false;
    EventManage::CardRotateFin.Trigger();
}

}  // namespace UI
