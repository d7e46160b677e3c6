/*
 * Marks the guide as done as soon as this page is shown, and brings back the main board's other
 * buttons when the page is clicked or destroyed. Both ways go through RevealBoard, where revealed_
 * lets only the first call act.
 */
#include "activities/guide/CompleteGuide.h"

#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/hud/MainBoard.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(CompleteGuide, "CompleteGuide");

void CompleteGuide::Serialize(engine::Fields& f) { f("backBtn", backBtn); }

bool CompleteGuide::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void CompleteGuide::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    // Set before the save and before PhotoModeChange, so both run with the guide already done.
    GameData::IsGuideDone = true;
    if (GameData* data = GameData::Ins()) data->Save();
    engine::PlayerPrefs::Save();
    EventManage::PhotoModeChange.Trigger();
    GameClient::StatEvent::Guide.Trigger(GameClient::StatParams{{"完成引导", int32_t(1)}});
}

void CompleteGuide::OnClick() {
    // A second click would press the back button and run the quality check again.
    if (clicked_) return;
    clicked_ = true;
    if (backBtn) {
        // Passes a default press to the back button, so that its own click handling runs.
        engine::PointerEventData press;
        backBtn->OnPointerClick(press);
    }
    RevealBoard();
    if (GameData* data = GameData::Ins()) data->CheckQuality();
}

void CompleteGuide::RevealBoard() {
    if (revealed_) return;
    revealed_ = true;
    if (MainBoard* board = MainBoard::Ins()) board->ShowOtherBtn();
}

// Closed another way (the back key): the board's buttons still come back.
void CompleteGuide::OnDestroy() { RevealBoard(); }

}  // namespace UI::Guide
