/*
 * A press sets time to 0 and a release sets it to -1, and Update counts only while time is not
 * negative. Once time has passed startDelay, timer runs as well.
 */
#include "foundation/ui/widgets/ItemLongTapLoopDoTask.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(NuUtil::UI::ItemLongTapLoopDoTask, "ItemLongTapLoopDoTask");

namespace NuUtil::UI {

void ItemLongTapLoopDoTask::Serialize(engine::Fields& f) {
    f("startDelay", startDelay);
    f("taskFrequency", taskFrequency);
}

void ItemLongTapLoopDoTask::OnPointerDown(engine::PointerEventData&) {
    time = 0;
    oneTime = true;
}

void ItemLongTapLoopDoTask::OnPointerUp(engine::PointerEventData&) {
    time = -1;
    oneTime = false;
}

void ItemLongTapLoopDoTask::Update() {
    if (!(time >= 0)) return;
    const float dt = engine::Time::deltaTime();
    time += dt;
    if (time > startDelay && oneTime) {
        timer += dt;
        // The excess is dropped, so at 0.2 the restarts come slightly more than 0.2 s apart.
        if (timer > taskFrequency) timer = 0;
    }
}

}  // namespace NuUtil::UI
