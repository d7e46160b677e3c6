#pragma once
// A data module that keeps named timed routines: starting a routine under a key that already runs
// one replaces (stops) the earlier routine. Keys are texts or object addresses. Nothing is saved.
#include <map>
#include <string>
#include <variant>

#include "engine/core/Routine.h"
#include "foundation/modules/BaseMod.h"

class CoroutineMod : public UI::BaseMod<CoroutineMod> {
public:
    using Key = std::variant<std::string, const void*>;

    // Makes the empty routine table.
    void Load() override;
    void Save() override {}

    // Starts routine on the module's object (its first step runs now), then remembers it under key,
    // stopping the routine remembered there before. Throws std::logic_error before Load.
    engine::RoutineHandle StartCo(engine::Routine routine, const Key& key);
    // Stops the routine under key and forgets the key; an unknown key does nothing. Throws
    // std::logic_error before Load.
    void StopCo(const Key& key);

    bool Has(const Key& key) const;

private:
    bool loaded_ = false;
    std::map<Key, engine::RoutineHandle> coutineDic;
};
