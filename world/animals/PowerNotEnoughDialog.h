#pragma once
// The power dialog: 50 interaction power for a rewarded video, a few times a day, with the time to
// the next regenerated point.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class PowerNotEnoughDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/PowerNotEnoughNewDialog";
    static constexpr int kRefill = 50;

    engine::Ref<engine::Text> todayLeftTimesText;
    engine::Ref<engine::Text> countDownText;

    static void Show();

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnAddPowerClick();
    void OnGiveUpClick();
    bool acted() const { return acted_; }

    void Update() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void Close();
    bool acted_ = false;
};

}  // namespace UI
