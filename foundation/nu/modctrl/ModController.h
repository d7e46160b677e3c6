#pragma once
// Hosts the modules (IMod components) on its object and below it: loads them in order when it starts,
// then logs "ModLoad_Finish"; once loaded, saves them when the application pauses (not when it
// resumes), when it quits and when the controller is destroyed. A module whose Load or Save throws
// is logged and the others go on; a module destroyed meanwhile is skipped.
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/modules/Singleton.h"
#include "foundation/nu/modctrl/IMod.h"

namespace NuUtil::ModCtrl {

class ModController : public Singleton<ModController> {
public:
    void Awake() override;
    void Start() override { LoadAllMod(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { SaveAllMod(); }
    void OnDestroy() override;

    void LoadAllMod();
    void SaveAllMod();
    bool IsLoad() const { return _isLoad; }
    // The live modules in load order.
    std::vector<IMod*> Mods() const;

private:
    struct Held {
        engine::Ref<engine::Component> component;
        IMod* mod;
    };
    std::vector<Held> _mods;
    bool _isLoad = false;
};

}  // namespace NuUtil::ModCtrl
