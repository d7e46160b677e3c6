#pragma once
// The monthly calendar dialog: the month's cells, the longest run and the next streak tier with its
// two rewards, and the signed days with the make-ups left. Alone over the dim background, or as a
// page of the activity centre. It fills again on each sign.
#include <string>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class MonthSignCell;

class MonthSignDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/MonthSignDialog";
    static constexpr const char* kAcTemplate = "UI/MonthSigninACDialog";

    // Alone (isinAC false) over the dim background, or the centre's page alone. Without its tables
    // the calendar is not offered (logged).
    static void Show(bool isinAC);

    engine::Ref<engine::Text> curConSign;
    engine::Ref<engine::Text> maxSign;
    engine::Ref<engine::Text> reward1tip;
    engine::Ref<engine::Text> reward1value;
    engine::Ref<engine::Text> reward2tip;
    engine::Ref<engine::Text> reward2value;
    engine::Ref<engine::Text> SignTip;
    std::vector<engine::Ref<MonthSignCell>> cells;
    bool isinAC = false;

    void OnUIShowArgs(bool inAc);
    PLUMEUI_SHOW_ARGS(MonthSignDialog)
    void OnUIClose() override;
    void Awake() override;

    // Refills the cells and the texts.
    void Refresh();
    void Back();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    GameClient::EventListener signed_;
};

}  // namespace UI
