#pragma once
// The festival's switch: on, the board shows the festival button, scene decorations marked with
// NewYearJudge show, and the festival's data starts with its flag on (the world's candy buttons
// appear). Its data is made a second after the game clock starts.
#include "activities/festival/ChristmasMod.h"
#include "engine/core/Behaviour.h"
#include "foundation/modules/BaseMod.h"
#include "game/data/ModTime.h"

namespace UI {

class ModNewYear : public BaseMod<ModNewYear> {
public:
    void Load() override {}
    void Save() override {}
    void Awake() override {
        BaseMod<ModNewYear>::Awake();
        ModTime::AddDayListener(DayStep::Festival, this, "ModNewYear", [this] {
            if (ChristmasMod* festival = ChristmasMod::Ins()) festival->Init(isOpenNewYear);
        });
    }
    void OnDestroy() override {
        ModTime::RemoveDayListeners(this);
        BaseMod<ModNewYear>::OnDestroy();
    }
    bool isOpenNewYear = true;
};

// A scene decoration of the festival: shown exactly while the festival's switch is on.
class NewYearJudge : public engine::Behaviour {
public:
    void Start() override {
        ModNewYear* festival = ModNewYear::Ins();
        gameObject()->SetActive(festival && festival->isOpenNewYear);
    }
};

}  // namespace UI
