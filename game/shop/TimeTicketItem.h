#pragma once
// A time-card tile of the welfare dialog: some minutes of every land's income, for diamonds. A tap
// opens its confirm dialog.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI {

class TimeTicketItem : public engine::Behaviour {
public:
    int32_t timeMinutes = 0;
    int32_t needDiamondNum = 0;
    engine::Ref<engine::Text> timeHourShow;

    void OnClick();

    void Awake() override;
    void Start() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
