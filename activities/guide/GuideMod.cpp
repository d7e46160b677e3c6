#include "activities/guide/GuideMod.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/boot/LoadingPanel.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(GuideMod, "GuideMod");

void GuideMod::Load() {
    engine::Ref<GuideMod> self(this);
    loadingDoneListener_ = LoadingPanel::LoadingDone.AddListener([self] {
        if (self) self->StartGuide();
    });
}

void GuideMod::OnDestroy() {
    LoadingPanel::LoadingDone.RemoveListener(loadingDoneListener_);
    BaseMod<GuideMod>::OnDestroy();
}

}  // namespace UI
