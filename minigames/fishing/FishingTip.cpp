/*
 * Shows the game's explanation as an overlay that can end in two ways, depending on the object
 * passed to Show. Without one, OnLearnedClick just closes the tip. With one, the tip shrinks into
 * that object, reveals it and has the board open guide step 1.
 */
#include "minigames/fishing/FishingTip.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/ModMenu.h"
#include "minigames/fishing/FishingBoard.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishingTip, "FishingTip");

void FishingTip::Show(const engine::Ref<engine::GameObject>& mark) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("FishingTip.Show: no root dialog stack");
        return;
    }
    root->Overlay({kTemplate}, {mark});
}

void FishingTip::Serialize(engine::Fields& f) { f("bg", bg); }

void FishingTip::OnUIShowArgs(engine::Ref<engine::GameObject> mark) {
    questionMark = std::move(mark);
    learned_ = false;
}

void FishingTip::Close() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

void FishingTip::OnLearnedClick() {
    // The tip stays open during the 0.6 s flight; another tap would start a second flight.
    if (learned_) return;
    learned_ = true;
    if (!questionMark) {
        Close();
        return;
    }
    if (bg) bg->SetActive(false);
    engine::Transform* t = transform();
    // Scale and move share duration and easing, so the tip reaches zero size just as it arrives.
    engine::Tweens::Scale(t, 0.0f, 0.6f).SetEase(engine::Ease::OutCubic);
    engine::Ref<FishingTip> self(this);
    engine::Tweens::Move(t, questionMark->transform()->position(), 0.6f).SetEase(engine::Ease::OutCubic).OnComplete([self] {
        FishingTip* tip = self.get();
        if (!tip) return;
        // The mark is copied first because closing may destroy the tip. The guide opens last, once
        // the tip has been told to close.
        engine::Ref<engine::GameObject> mark = tip->questionMark;
        tip->Close();
        if (mark) mark->SetActive(true);
        if (FishingBoard* board = FishingBoard::Ins()) board->ShowFishGuide(1);
    });
}

bool FishingTip::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnLearnedClick") OnLearnedClick();
    else return false;
    return true;
}

}  // namespace UI
