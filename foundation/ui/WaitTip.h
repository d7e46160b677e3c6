#pragma once
// The waiting indicator shown during network calls. It appears only when a call takes longer than
// 1 s of real time, so quick calls never flash it.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "foundation/modules/Singleton.h"

namespace UI {

class WaitTip : public ::Singleton<WaitTip> {
public:
    // Activates the indicator and fades it in over 0.1 s after 1 s of real time. Throws
    // std::logic_error without an indicator in the scene (as Hide does).
    static void Show();
    // Deactivates it; the pending delay and the fade stop.
    static void Hide();

    engine::Ref<engine::CanvasGroup> CanvasGroup;

    void Awake() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    static WaitTip& Require();
    engine::Routine FadeInLater();

    engine::Tweener fade_;
};

}  // namespace UI
