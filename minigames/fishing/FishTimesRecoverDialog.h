#pragma once
// Refills the fishing times to five, once, for a rewarded video (a daily number of them) or for ten
// diamonds; a second tap or a late video answer refills nothing more.
#include "foundation/ui/tweeners/EventDelegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class FishTimesRecoverDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    // The template's buttons, by method name.
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    static constexpr const char* kTemplate = "UI/FishTimesRecoverDialog";

    engine::Ref<engine::Text> CountDown;
    engine::Ref<engine::Button> VideoButton;
    engine::Ref<engine::Text> count;

    static void Show();
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void Update() override;
    void OnButtonVideoFullClick();
    void OnButtonDiamondFullClick();
    void Back();
    void OnUIClose() override { closed_ = true; }

    void Serialize(engine::Fields& f) override;

private:
    bool closed_ = false;
    bool refilled_ = false;
};

}  // namespace UI
