/*
 * Gathers the modules on its own object once at start, then saves them from a repeating timer task
 * or on request. Modules added to the object later are not picked up until Start runs again. Each
 * pass first rebuilds the list of those still alive.
 */
#include "foundation/modules/ModManager.h"

#include <exception>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/ui/Timer.h"

namespace UI {

void ModManager::Start() {
    _mods.clear();
    for (IMod* mod : gameObject()->GetComponents<IMod>()) {
        _mods.emplace_back(dynamic_cast<engine::Component*>(mod));
    }
    // The timer task holds a Ref, not a bare this, so a call after the manager is gone does
    // nothing.
    engine::Ref<ModManager> self(this);
    loop_ = Timer::LoopTask(
        [self] {
            if (ModManager* manager = self.get()) manager->SaveAllMod();
        },
        kSaveInterval);
}

void ModManager::OnDestroy() {
    Timer::Stop(loop_);
    ::Singleton<ModManager>::OnDestroy();
}

std::vector<IMod*> ModManager::mods() const {
    std::vector<IMod*> out;
    for (const auto& ref : _mods) {
        if (auto* mod = dynamic_cast<IMod*>(ref.get())) out.push_back(mod);
    }
    return out;
}

void ModManager::SaveAllMod() {
    for (IMod* mod : mods()) {
        // Saving before Load has returned could overwrite stored data with initial values.
        if (!mod->IsLoad()) continue;
        try {
            mod->Save();
        } catch (const std::exception& e) {
            auto* component = dynamic_cast<engine::Component*>(mod);
            engine::Log::Error("[ModManager] saving " + (component ? component->name() : std::string("a module")) +
                               " failed: " + e.what());
        }
    }
    engine::PlayerPrefs::Save();
}

}  // namespace UI

ENGINE_REGISTER_COMPONENT(UI::ModManager, "ModManager");
