/*
 * Shows a help overlay and closes it from its learned button, optionally shrinking and flying it
 * into an anchor object first. The anchor travels from ShowOverlay through the overlay's arguments
 * to OnUIShowArgs, and is activated after the overlay has been closed.
 */
#include "world/animals/PlayStrokeTip.h"

#include <any>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/ModMenu.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(PlayStrokeTip, "PlayStrokeTip");

void PlayStrokeTip::Show(engine::GameObject* anchor) { ShowOverlay("Guide/PlayStrokeTip", anchor); }

void PlayStrokeTip::ShowOverlay(const char* path, engine::GameObject* anchor) {
    // The any holds an engine::GameObject* even when the pointer is null, so the argument keeps
    // the type OnUIShowArgs expects.
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({path}, {std::any(anchor)});
}

void PlayStrokeTip::Serialize(engine::Fields& f) { f("alphaBg", alphaBg); }

bool PlayStrokeTip::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnLearnedClick") return false;
    OnLearnedClick();
    return true;
}

void PlayStrokeTip::OnUIShowArgs(engine::GameObject* anchor) {
    anchor_ = engine::Ref<engine::GameObject>(anchor);
    hasAnchor_ = anchor != nullptr;
}

void PlayStrokeTip::OnLearnedClick() {
    if (closing_) return;
    // Set before the flight starts, so more clicks during its 0.6 seconds cannot start a second
    // one.
    closing_ = true;
    engine::Ref<PlayStrokeTip> self(this);
    auto close = [self] {
        if (!self) return;
        // Copied out first, because closing may destroy this overlay and its anchor_ with it.
        engine::Ref<engine::GameObject> anchor = self->anchor_;
        if (ModMenu* root = ModMenu::Ins())
            if (auto group = root->GroupOf(self->gameObject())) root->Close(group.get(), true);
        if (anchor) anchor->SetActive(true);
    };
    // An anchor that is gone counts as none.
    if (!hasAnchor_ || !anchor_) {
        close();
        return;
    }
    if (alphaBg) alphaBg->SetActive(false);
    engine::Tweens::Scale(transform(), 0.0f, kFly).SetEase(engine::Ease::OutCubic);
    // Both tweens last kFly, so closing on the end of the move alone is enough.
    engine::Tweens::Move(transform(), anchor_->transform()->position(), kFly).SetEase(engine::Ease::OutCubic).OnComplete(close);
}

}  // namespace UI
