/*
 * Keeps one routine handle per key, and starting under a used key swaps the routine. Load must
 * come first, as starting and stopping throw until then. A routine that ends by itself keeps its
 * entry, so Has tells only that the key is remembered.
 */
#include "foundation/modules/CoroutineMod.h"

#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"

void CoroutineMod::Load() {
    coutineDic.clear();
    loaded_ = true;
}

engine::RoutineHandle CoroutineMod::StartCo(engine::Routine routine, const Key& key) {
    if (!loaded_) throw std::logic_error("[CoroutineMod] StartCo before the module has loaded");
    engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // An existing entry is left untouched here, so it->second still holds the earlier handle to
    // stop.
    auto [it, added] = coutineDic.try_emplace(key, handle);
    if (!added) {
        StopRoutine(it->second);
        it->second = handle;
    }
    return handle;
}

void CoroutineMod::StopCo(const Key& key) {
    if (!loaded_) throw std::logic_error("[CoroutineMod] StopCo before the module has loaded");
    auto it = coutineDic.find(key);
    if (it == coutineDic.end()) return;
    StopRoutine(it->second);
    coutineDic.erase(it);
}

bool CoroutineMod::Has(const Key& key) const { return coutineDic.count(key) != 0; }

ENGINE_REGISTER_COMPONENT(CoroutineMod, "CoroutineMod");
