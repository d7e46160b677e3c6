#pragma once
// Hosts the Halden state-machine manager: Load makes it (and runs its start-up routine), each frame
// ticks it with the scaled and the unscaled frame time, and quitting shuts it down.
#include <memory>

#include "engine/core/Behaviour.h"
#include "foundation/halden/fsm/FsmManager.h"
#include "foundation/nu/modctrl/IMod.h"

namespace NuUtil::ModCtrl {

class ModFsm : public engine::Behaviour, public IMod {
public:
    // Null until a ModFsm has loaded.
    static Halden::Fsm::IFsmManager* FsmManager() { return manager_.get(); }

    void Load() override;
    void Save() override {}
    void Update() override;
    void OnApplicationQuit() override;

private:
    inline static std::shared_ptr<Torvo::Scripts::Plugins::FSM::FsmManager> manager_;
};

}  // namespace NuUtil::ModCtrl
