#pragma once
// The tip box of a tutorial overlay: its text types itself in, the box drops into place and the
// pointing finger shows a moment later.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace UI::Guide {

class GuideControl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> guideTip;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::GameObject> finger;
    float fingerWaitTime = 0.6f;
    bool playOnStart = true;

    void Play();

    void Start() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI::Guide
