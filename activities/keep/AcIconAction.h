#pragma once
// One tab icon of the activity centre: it rises and lights its connector when selected (opening its
// activity's panel) and sinks and dims when left (closing the panel it opened, whatever lies above).
#include <memory>

#include "activities/keep/AcDialog.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace PlumeUI {
class UIGroup;
}

namespace UI {

class AcIconAction : public engine::Behaviour {
public:
    static constexpr float kOnY = 112.2f;
    static constexpr float kOffY = 79.5f;
    static constexpr float kTweenTime = 0.5f;

    engine::Ref<engine::GameObject> mainIcon;
    engine::Ref<engine::GameObject> connect;
    engine::Ref<engine::GameObject> redPoint;
    engine::Ref<engine::Image> Iconnect;
    AcDialog dialogType = AcDialog::None;
    engine::Tweener move;
    engine::Tweener alpha;

    void OnClick(bool isOn);
    // Stops the running tweens where they stand.
    void KillAllTweener();
    void OpenDialog();
    // The retention tabs hide once the activity has ended; every other icon is always shown.
    bool CheckActive();
    void CheckRedPoint(AcDialog acDialog);

    // The panel this icon opened and that is still open, or null.
    std::shared_ptr<PlumeUI::UIGroup> OpenedPanel() const { return panel_.lock(); }

    void Serialize(engine::Fields& f) override;

private:
    void ClosePanel();

    std::weak_ptr<PlumeUI::UIGroup> panel_;
};

}  // namespace UI
