#pragma once
// The confirm dialog of a time card: the coins the lands earn in its minutes, fixed when it opens,
// for its price in diamonds. A purchase closes the dialog; a second tap buys nothing.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "game/data/BigInteger.h"

namespace UI {

class TimeTicketGetConfirmDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/TimeTicketGetConfirmDialog";

    engine::Ref<engine::Text> headText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> desText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> needDiamondText;
    engine::Ref<engine::Button> confirmBtn;

    int32_t _timeMinutes = 0;
    int64_t _timeSeconds = 0;
    int32_t _needDiamondNum = 0;
    BigInteger curGetAmount;

    static void Show(int32_t timeMinutes, int32_t needDiamondNum);
    // "0.5h" for 30 minutes.
    static std::string HoursText(int32_t minutes);

    void OnUIShowArgs(int32_t timeMinutes, int32_t needDiamondNum);
    PLUMEUI_SHOW_ARGS(TimeTicketGetConfirmDialog)
    void OnConfirmBtnClick();

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    bool bought_ = false;
};

}  // namespace UI
