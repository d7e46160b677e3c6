#pragma once
// The festival activity's switch, read at the game clock's festival start.
#include "activities/festival/ChristmasMod.h"
#include "foundation/modules/BaseMod.h"
#include "game/data/ModTime.h"

namespace UI {

class ModNewYear : public BaseMod<ModNewYear> {
public:
    void Load() override {}
    void Save() override {}
    // The festival may begin this run when its switch is on.
    void Awake() override {
        BaseMod<ModNewYear>::Awake();
        ModTime::AddDayListener(DayStep::Festival, this, "ModNewYear", [this] { ChristmasMod::Init(isOpenNewYear); });
    }
    void OnDestroy() override {
        ModTime::RemoveDayListeners(this);
        BaseMod<ModNewYear>::OnDestroy();
    }
    bool isOpenNewYear = false;
};

}  // namespace UI
