#pragma once
// The board's one-time help overlays (stroke, feed, outing), one behaviour for the three. The
// learned button closes the overlay, at once without an anchor, or flying into its anchor (the
// board's help button), which then shows.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class PlayStrokeTip : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr float kFly = 0.6f;

    engine::Ref<engine::GameObject> alphaBg;

    // The stroke overlay, flying back into `anchor` (may be null).
    static void Show(engine::GameObject* anchor);
    static void ShowOverlay(const char* path, engine::GameObject* anchor);

    void OnUIShowArgs(engine::GameObject* anchor);
    PLUMEUI_SHOW_ARGS(PlayStrokeTip)
    void OnLearnedClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    engine::Ref<engine::GameObject> anchor_;
    bool hasAnchor_ = false;
    bool closing_ = false;
};

// The feed and outing overlays: no anchor.
struct PlayFeedTip {
    static void Show() { PlayStrokeTip::ShowOverlay("Guide/PlayFeedTip", nullptr); }
};
struct PlayTourTip {
    static void Show() { PlayStrokeTip::ShowOverlay("Guide/PlayTourTip", nullptr); }
};

}  // namespace UI
