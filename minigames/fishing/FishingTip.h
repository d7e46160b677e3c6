#pragma once
// The first-fishing explanation. Opened from the screen's question mark it simply closes; opened on
// a first visit it shrinks into the question mark, which then shows, and the cast guide follows.
#include "foundation/ui/tweeners/EventDelegate.h"
#include "engine/core/Ref.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class FishingTip : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    // The template's buttons, by method name.
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    static constexpr const char* kTemplate = "Guide/FishingTip";

    engine::Ref<engine::GameObject> bg;  // the dim background
    engine::Ref<engine::GameObject> questionMark;

    static void Show(const engine::Ref<engine::GameObject>& questionMark);
    void OnUIShowArgs(engine::Ref<engine::GameObject> mark);
    PLUMEUI_SHOW_ARGS(FishingTip)
    void OnLearnedClick();

    void Serialize(engine::Fields& f) override;

private:
    void Close();
    bool learned_ = false;
};

}  // namespace UI
