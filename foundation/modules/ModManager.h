#pragma once
// Saves the data modules found on its own object: every 60 s of real time (first 60 s after it
// starts) and whenever SaveAllMod is called, then flushes the preference store to disk.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"

namespace UI {

class ModManager : public ::Singleton<ModManager> {
public:
    static constexpr double kSaveInterval = 60.0;

    // Collects the modules, then starts the periodic save on the scene timer.
    void Start() override;
    void OnDestroy() override;

    // Saves each loaded module in component order, then flushes the store once. A module whose Save
    // throws is logged and the others are still saved and flushed.
    void SaveAllMod();

    // The modules collected at start that still exist, in component order.
    std::vector<IMod*> mods() const;

private:
    std::vector<engine::Ref<engine::Component>> _mods;
    engine::RoutineHandle loop_;
};

}  // namespace UI
