#include "foundation/nu/modctrl/ModFsm.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"

namespace NuUtil::ModCtrl {

ENGINE_REGISTER_COMPONENT(ModFsm, "ModFsm");

void ModFsm::Load() {
    manager_ = std::make_shared<Torvo::Scripts::Plugins::FSM::FsmManager>();
    StartRoutine(manager_->OnInit(), "FsmManager.OnInit");
}

void ModFsm::Update() {
    // Held for the tick: a state may quit or reload the modules from its update.
    if (std::shared_ptr<Torvo::Scripts::Plugins::FSM::FsmManager> manager = manager_) {
        manager->OnUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    }
}

void ModFsm::OnApplicationQuit() {
    if (manager_) manager_->Shutdown();
}

}  // namespace NuUtil::ModCtrl
