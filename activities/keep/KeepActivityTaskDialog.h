#pragma once
// The retention week's task tab of the activity centre: the seven days' two tasks, each claimable
// on its own once its count reaches its target, with the panda's offer and the countdown.
#include <string>
#include <vector>

#include "activities/keep/KeepCells.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class KeepActivityTaskDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/KeepActivityTaskDialog";
    static void Show();

    engine::Ref<engine::Text> Exchange, zhuziNeed, timeCountDown;
    std::vector<engine::Ref<KeepActivityTaskInit>> keepActivityTaskInits;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void InitCell(int32_t i);
    void OnTaskFinButtonClick(int32_t dayId);
    void GetPanda();
    // This tab and the centre under it.
    void Back();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    engine::Routine CountDown();
};

// The panda's offer line of the centre's retention tabs: its label and price, or sold out.
void KeepTopLine(engine::Text* label, engine::Text* price);
// Closes the tab's own group and then the activity centre under it.
void CloseKeepTab(engine::GameObject* tab);
// The first parameter as a number, -1 when there is none.
int32_t KeepParameter(const std::vector<std::string>& parameters);
// Writes the countdown every second while the tab is open.
engine::Routine KeepCountDown(engine::Ref<engine::Text> text);

}  // namespace UI
