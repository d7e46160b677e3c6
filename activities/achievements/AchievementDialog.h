#pragma once
// The achievement list: one cell per achievement, claimable ones with a lit button. It rebuilds its
// list on each refresh that follows a claim, and shows the banner ad while open.
#include <optional>

#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "foundation/ui/UIBehaviour.h"

class SimpleScroller;

namespace UI {

class AchievementDialog : public PlumeUI::UIBehaviour {
public:
    static constexpr const char* kTemplate = "UI/AchievementDialog";

    // Overlays the dim background and the dialog on the root dialog stack.
    static void Show();

    engine::Ref<SimpleScroller> scroller;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    std::optional<GameClient::EventListener> refresh_;
};

}  // namespace UI
