#pragma once
// The feeding game over the close-up board: the food row, the swipe area, the aim circle and the
// rating. However it closes, the board leaves feeding and its camera goes back to the close-up.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class FeedDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/FeedDialog";

    engine::Ref<engine::Text> fruit;
    engine::Ref<engine::Text> guantou;

    static void Show();
    // The back button: closes the game.
    void Back();
    // The help button: the board's help, which explains feeding while the board feeds.
    void OnQuestionBtnClick();

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
};

}  // namespace UI
