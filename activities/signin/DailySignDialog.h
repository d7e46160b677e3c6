#pragma once
// The daily sign-in dialog: the seven cells of the track, the free sign (one reward), the video
// sign (double, or one more reward after this dialog's free sign) and the monthly calendar's
// button. Alone over the dim background, or as a page of the activity centre.
//
// Each day pays once: the free sign acts only while today is unsigned; the video acts once per
// dialog and never on a day that was signed before the dialog opened.
#include <string>
#include <vector>

#include "activities/signin/SignItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/AnimBackBtn.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class DailySignDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/DailySignDialog";
    static constexpr const char* kAcTemplate = "UI/DailySigninACDialog";

    // Alone (isinAC false) over the dim background, or the centre's page alone.
    static void Show(bool isinAC);

    std::vector<engine::Ref<SignItem>> days;
    engine::Ref<engine::Image> btnBg;
    engine::Ref<AnimBackBtn> backBtn;
    engine::Ref<engine::GameObject> GetBtn;
    engine::Ref<engine::Text> GetButtonText;
    int mul = 2;
    bool isinAC = false;

    void OnUIShowArgs(bool inAc);
    PLUMEUI_SHOW_ARGS(DailySignDialog)
    void OnUIClose() override;
    void OnDestroy() override;

    // The free button.
    void Sign();
    // The video button: the video first, the sign when it completes.
    void DoubleClick();
    // The video's answer.
    void OnVideoDone();
    void Close();
    void ShowMonthSignDialog();

    SignItem* today() const { return _today.get(); }
    int32_t todayAmount() const { return _todayAmount; }

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    // Diamonds: times the amount of today's cell.
    void GetReward(int times);
    void HighlightsOff();
    engine::Routine CloseLater();

    engine::Ref<SignItem> _today;
    int32_t _todayAmount = 0;
    // Today was signed when the dialog opened: the video does nothing then.
    bool signedAtOpen_ = true;
    bool videoUsed_ = false;
};

}  // namespace UI
