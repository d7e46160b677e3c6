/*
 * On the first click, notes the group the button sits in, starts the animation and schedules the
 * close; without an animator the group closes at once.
 */
#include "foundation/ui/AnimBackBtn.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/Timer.h"

namespace UI {

namespace {
constexpr double kCloseDelay = 0.2;
}

void AnimBackBtn::OnClick() {
    if (_isClick) return;
    _isClick = true;
    std::shared_ptr<PlumeUI::UIGroup> own = Root().GroupOf(gameObject());
    const bool hadGroup = own != nullptr;
    // A weak pointer, so the wait does not keep a group alive that something else closes.
    std::weak_ptr<PlumeUI::UIGroup> group = own;
    if (!animator) {
        CloseOwnGroup(group, hadGroup);
        return;
    }
    animator->SetBool(Close, true);
    if (engine::GameObject* bg = alphaBg.get()) bg->SetActive(false);
    engine::Ref<AnimBackBtn> self(this);
    Timer::Schedule(
        [self, group, hadGroup] {
            CloseOwnGroup(group, hadGroup);
            // Looked up only after the close, as the button may be gone by then; the group is
            // closed either way.
            if (AnimBackBtn* button = self.get()) button->cb.Invoke();
        },
        kCloseDelay, true);
}

void AnimBackBtn::CloseOwnGroup(const std::weak_ptr<PlumeUI::UIGroup>& group, bool hadGroup) {
    ModMenu& root = Root();
    // An expired pointer alone cannot tell a lost group from none at all, hence the flag.
    if (!hadGroup) {
        root.Back(true);
        return;
    }
    // A group closed meanwhile by something else stays closed; nothing else is touched.
    if (std::shared_ptr<PlumeUI::UIGroup> own = group.lock()) root.Close(own.get(), true);
}

void AnimBackBtn::Serialize(engine::Fields& f) {
    MenuBackBtn::Serialize(f);
    f("alphaBg", alphaBg);
    f("animator", animator);
}

ENGINE_REGISTER_COMPONENT(AnimBackBtn, "AnimBackBtn");

}  // namespace UI
