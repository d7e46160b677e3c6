#pragma once
// A close button that lets its dialog play a closing animation first: the first click starts the
// animation, hides the dim background, and 0.2 s of real time later closes the dialog's own group
// (not whatever group is on top by then) and raises cb. Further clicks do nothing.
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "foundation/ui/MenuBackBtn.h"

namespace PlumeUI {
struct UIGroup;
}

namespace UI {

class AnimBackBtn : public MenuBackBtn {
public:
    // The animator parameter that starts the closing animation.
    static constexpr const char* Close = "Close";

    engine::Ref<engine::GameObject> alphaBg;
    // The dialog's animator; its bool Close starts the closing animation.
    engine::Ref<engine::Animator> animator;
    engine::UIEvent<> cb;

    bool clicked() const { return _isClick; }
    void Serialize(engine::Fields& f) override;

protected:
    void OnClick() override;

private:
    // Closes the group the button sat in when it was clicked; when it sat in none, the top group.
    static void CloseOwnGroup(const std::weak_ptr<PlumeUI::UIGroup>& group, bool hadGroup);

    bool _isClick = false;
};

}  // namespace UI
