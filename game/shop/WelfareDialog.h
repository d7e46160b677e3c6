#pragma once
// The welfare dialog that the main board's shop button opens: the golden keys and ad tickets held,
// the golden box that one key opens, and the template's time cards, golden keys, video goods, free
// box and day count-down. It refreshes its video tiles every second.
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class GoodItemAD;

class WelfareDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/WelfareDialog";

    engine::Ref<engine::Text> ad_ticket_num_text;
    engine::Ref<engine::Text> golden_key_num_text;
    engine::Ref<engine::Mask> mask;
    engine::Ref<engine::Button> goldBoxBtn;
    std::vector<engine::Ref<GoodItemAD>> goodItemADs;

    static void Show();

    void RefreshUI(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);
    void OnGoldBoxClick();

    void Awake() override;
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIResume(bool fromCover) override;
    void OnUIClose() override;
    void Serialize(engine::Fields& f) override;

private:
    void ShowCounts();
    engine::Routine RefreshTiles();
    GameClient::EventListener refresh_;
};

}  // namespace UI
