/*
 * Collects the IMod components around the controller's object when it wakes, then runs Load or
 * Save over that one list in the order collected. Each call goes through a guard that turns an
 * exception into a log line. Saving does nothing until a load pass has finished, so a pause before
 * start-up writes nothing.
 */
#include "foundation/nu/modctrl/ModController.h"

#include <exception>

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"

namespace NuUtil::ModCtrl {

ENGINE_REGISTER_COMPONENT(ModController, "ModController");

namespace {
void Guarded(engine::Component* component, const char* step, IMod* mod, void (IMod::*call)()) {
    try {
        (mod->*call)();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ModController: ") + step + " of the module on \"" + component->name() +
                           "\" failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("ModController: ") + step + " of the module on \"" + component->name() +
                           "\" failed");
    }
}
}  // namespace

void ModController::Awake() {
    Singleton<ModController>::Awake();
    _mods.clear();
    for (IMod* mod : GetComponentsInChildren<IMod>()) {
        // The Ref later tells whether the component is gone, which the raw IMod pointer cannot;
        // the dynamic_cast crosses from the interface to the component side of the same object.
        _mods.push_back(Held{engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(mod)), mod});
    }
}

std::vector<IMod*> ModController::Mods() const {
    std::vector<IMod*> out;
    for (const Held& h : _mods) {
        if (h.component) out.push_back(h.mod);
    }
    return out;
}

void ModController::LoadAllMod() {
    for (const Held& h : _mods) {
        if (engine::Component* c = h.component.get()) Guarded(c, "Load", h.mod, &IMod::Load);
    }
    engine::Log::Info("ModLoad_Finish");
    // Set even when a module's Load threw, so one failing module does not stop the others from
    // being saved.
    _isLoad = true;
}

void ModController::SaveAllMod() {
    if (!_isLoad) return;
    for (const Held& h : _mods) {
        if (engine::Component* c = h.component.get()) Guarded(c, "Save", h.mod, &IMod::Save);
    }
}

void ModController::OnApplicationPause(bool paused) {
    if (paused) SaveAllMod();
}

void ModController::OnDestroy() {
    Singleton<ModController>::OnDestroy();
    SaveAllMod();
}

}  // namespace NuUtil::ModCtrl
