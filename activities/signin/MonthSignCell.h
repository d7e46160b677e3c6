#pragma once
// One day of the monthly calendar: its reward, its state's marks (signed, can be made up, the
// frame of the day that can be signed) and its tap (sign today, or a video to make the day up).
#include "activities/signin/MonthSignMod.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace UI {

class MonthSignCell : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Get;
    engine::Ref<engine::GameObject> Reissue;
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Day;
    engine::Ref<engine::Text> Reward;
    // The day index of the cell among the month's cells.
    int data = -1;

    // Shows the cell of day index `index` as the module has it now.
    void Fill(int index);
    void OnClick();
    // The reward's text: the short big-number form of a computed amount, else the value.
    static std::string RewardText(const MonthSignCellData& cell);

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    // The video's answer for the make-up of day index `index`.
    static void MadeUp(int index);
    int shownState_ = 0;
};

}  // namespace UI
