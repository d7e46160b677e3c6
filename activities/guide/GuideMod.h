#pragma once
// The tutorial module. The game data adds it to its own object while the tutorial is not finished;
// the steps themselves come with the tutorial.
#include "foundation/modules/BaseMod.h"

namespace UI {

class GuideMod : public BaseMod<GuideMod> {
public:
    void Load() override {}
    void Save() override {}
    // Starts or resumes the tutorial once the main board is shown.
    void StartGuide() {}
};

}  // namespace UI
