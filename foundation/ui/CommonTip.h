#pragma once
// The toast: a short message over everything. It is made from "UI/CommonTip" on the toast stack on
// first use and kept; it deactivates itself when its animation ends. A second toast while one is
// shown replaces the text and restarts the animation (there is no queue).
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "foundation/modules/Singleton.h"

namespace UI {

class CommonTip : public ::Singleton<CommonTip> {
public:
    // Fade in over 0.2 s, hold 1.2 s, fade out over 0.6 s; the toast rises into place over the first
    // 0.4 s. Throws std::logic_error while there is no toast stack.
    static void Show(const std::string& text);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> content;
    // How far below its place the toast starts its rise, in units of the toast stack's canvas.
    float riseDistance = 120;

    void Serialize(engine::Fields& f) override;

private:
    void Play(const std::string& text);

    engine::Sequence _se;
};

}  // namespace UI
