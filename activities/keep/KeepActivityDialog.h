#pragma once
// The retention week's own dialog (the board's retention button): three pages behind toggles, the
// sign calendar, the seven days of tasks and the exchange, with the bamboo held, the countdown to
// the week's end and the panda's offer.
#include <string>
#include <vector>

#include "activities/keep/KeepListeners.h"
#include "activities/keep/KeepPages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class KeepActivityDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/KeepActivityDialog";
    static void Show();

    engine::Ref<engine::Toggle> Tleiji, Trenwu, Tjiangli;
    engine::Ref<engine::GameObject> p1, p2, p3;
    engine::Ref<engine::GameObject> redlj, redrw, reddh;
    engine::Ref<engine::Text> zuzhiCount, Time, pandazhuzi;
    engine::Ref<engine::GameObject> btns, Mainpanda;
    int64_t deadline = 0;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void OnDisable() override;
    void OnDestroy() override;

    void DailySign(int32_t index);
    void OnTaskFinButtonClick(int32_t dayId);
    void OnExchangeButtonClick(int32_t row);
    void GetPandaInMain();
    void OnTogglePageClick(engine::Toggle* toggle);
    void Back();
    // Whether an exchange row can be bought now.
    static bool CanExchange();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void MainPagePandaExchangeDataShow();
    void WriteBamboo();
    void Listen();
    engine::Routine CountDown();

    KeepListeners listeners_;
    std::vector<std::pair<engine::Ref<engine::Toggle>, int>> toggleListeners_;
};

}  // namespace UI
