#pragma once
// The production technologies' module: one level per technology, saved as "ProduceInfo", and the
// multiplier every formula of the economy reads at the moment of use.
#include <map>
#include <vector>

#include "foundation/modules/BaseMod.h"
#include "game/produce/ProduceInfo.h"
#include "game/produce/ProduceType.h"

namespace UI {

class ProduceMod : public BaseMod<ProduceMod> {
public:
    static constexpr std::string_view kSaveKey = "ProduceInfo";

    void Load() override;
    void Save() override;
    void OnDestroy() override;

    // A new list of the ten technologies, in type order.
    std::vector<ProduceInfo*> ProduceInfos();
    ProduceInfo* Find(UI::ProduceType type);
    // 1 + gain when `add`, else 1 − gain; exactly 1 while no loaded module exists.
    static float GetFinalGain(UI::ProduceType type, bool add);

    std::map<UI::ProduceType, ProduceInfo> _produceInfos;
};

}  // namespace UI
