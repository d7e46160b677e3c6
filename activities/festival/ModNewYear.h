#pragma once
// The festival activity's switch, read by the game clock's festival start.
#include "foundation/modules/BaseMod.h"

namespace UI {

class ModNewYear : public BaseMod<ModNewYear> {
public:
    void Load() override {}
    void Save() override {}
    bool isOpenNewYear = false;
};

}  // namespace UI
