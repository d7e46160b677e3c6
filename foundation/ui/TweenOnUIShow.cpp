/*
 * Restarts the tweeners on its object whenever the dialog stack shows it.
 */
#include "foundation/ui/TweenOnUIShow.h"

#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/tweeners/UITweener.h"

namespace UI {

void TweenOnUIShow::OnUIShow(const PlumeUI::UIArgs& /*args*/) {
    for (UITweener* tweener : GetComponents<UITweener>()) {
        // Rewound first, so a tweener already run by an earlier show plays from its start.
        tweener->ResetToBeginning();
        tweener->PlayForward();
    }
}

ENGINE_REGISTER_COMPONENT(TweenOnUIShow, "TweenOnUIShow");

}  // namespace UI
