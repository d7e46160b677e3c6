#pragma once
// The festival's module on the data root: it makes the festival's data once per run, a second after
// the game clock starts, and saves it with the other modules.
#include <memory>

#include "activities/festival/ChristmasData.h"
#include "foundation/modules/BaseMod.h"

namespace UI {

class ChristmasMod : public BaseMod<ChristmasMod> {
public:
    static ChristmasMod* Ins() { return ::Singleton<ChristmasMod>::Ins(); }

    // Makes the festival's data with the festival's flag.
    void Init(bool canChrBegin);
    // Null during the first second after the clock starts.
    ChristmasData* ChrAcData() const { return chrAcData.get(); }
    // The festival's data of the running game, or null.
    static ChristmasData* Data() {
        ChristmasMod* mod = Ins();
        return mod ? mod->ChrAcData() : nullptr;
    }

    void Load() override {}
    void Save() override {
        if (chrAcData) chrAcData->Save();
    }

private:
    std::unique_ptr<ChristmasData> chrAcData;
};

}  // namespace UI
