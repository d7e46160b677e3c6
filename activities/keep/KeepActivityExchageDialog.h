#pragma once
// The retention week's exchange tab of the activity centre: one cell per exchange row, the bamboo
// held, the panda's offer and the countdown.
#include <string>
#include <vector>

#include "activities/keep/KeepCells.h"
#include "activities/keep/KeepListeners.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class KeepActivityExchageDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/KeepActivityExchageDialog";
    static void Show();

    engine::Ref<engine::Text> Exchange, zhuziNeed, zuhziCount, timeCountDown;
    std::vector<engine::Ref<KeepAcExchangeInit>> keepAcExchangeInits;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void OnExchangeButtonClick(int32_t row);
    void GetPanda();
    void Back();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void WriteTop();
    void WriteCells();

    KeepListeners listeners_;
};

}  // namespace UI
