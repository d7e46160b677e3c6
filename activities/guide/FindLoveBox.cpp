/*
 * Runs the love-box hint from opening to closing. Start hides the main board's UI, has the love
 * box shown and hides the evolve tip; CloseHint brings the board and the tip back and unlocks the
 * camera. OnClick slides the panel out first and calls CloseHint when the slide ends.
 */
#include "activities/guide/FindLoveBox.h"

#include "activities/guide/GuideMod.h"
#include "activities/guide/WaitEvolveLand.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/Timer.h"
#include "game/hud/MainBoard.h"
#include "world/animals/AnimalController.h"
#include "world/camera/CameraController.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(FindLoveBox, "FindLoveBox");

void FindLoveBox::Serialize(engine::Fields& f) {
    f("tipContent", tipContent);
    f("finger", finger);
}

bool FindLoveBox::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void FindLoveBox::Start() {
    if (finger) {
        finger->SetActive(false);
        engine::Ref<engine::GameObject> hand = finger;
        Timer::Schedule(
            [hand] {
                if (hand) hand->SetActive(true);
            },
            1.0, true);
    }
    if (MainBoard* board = MainBoard::Ins()) board->HideUI(false, 0.5f);
    if (AnimalController* animals = AnimalController::Ins()) animals->ShowLoveBox();
    if (WaitEvolveLand* hint = WaitEvolveLand::Ins()) hint->HideTipWhenEvolve();
}

void FindLoveBox::OnClick() {
    // The slide lasts 0.3 s, and a second tap in that time must not start it over.
    if (clicked_) return;
    clicked_ = true;
    if (WaitEvolveLand* hint = WaitEvolveLand::Ins()) hint->LoveBoxGuide = true;
    if (finger) finger->SetActive(false);
    if (!tipContent) {
        CloseHint();
        return;
    }
    engine::Transform* t = tipContent->transform();
    engine::Tweens::Kill(t);
    // CloseHint is static, so the callback needs no live FindLoveBox when the slide ends.
    engine::Tweens::LocalMoveY(t, -1000.0f, 0.3f).OnComplete([] { CloseHint(); });
}

void FindLoveBox::CloseHint() {
    // The hint's own group: a dialog opened above it meanwhile stays open.
    if (GuideMod* guide = GuideMod::Ins()) {
        // The group is held weakly: if it has already gone, only the board, camera and tip are
        // restored.
        if (auto group = guide->loveBoxTip.lock()) {
            if (ModMenu* root = ModMenu::Ins()) root->Close(group.get(), true);
        }
        guide->loveBoxTip.reset();
    }
    if (MainBoard* board = MainBoard::Ins()) board->ShowUI();
    if (CameraController* camera = CameraController::Ins()) camera->cameraLocked = false;
    if (WaitEvolveLand* hint = WaitEvolveLand::Ins()) hint->ShowTipWhenEvolve();
}

}  // namespace UI::Guide
