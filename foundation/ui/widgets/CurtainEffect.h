#pragma once
// A panel that slides from one height and place to another, easing a tenth of the way each frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

enum class CurtainEffectType { Normal = 0, Reapeat = 1 };

class CurtainEffect : public engine::Behaviour {
public:
    float origin_pos_y = 0;
    float origin_height = 0;
    float tar_pos_y = 0;
    float tar_height = 0;
    CurtainEffectType _CurtainEffectType = CurtainEffectType::Normal;
    engine::Ref<engine::RectTransform> _rect;

    // Normal slides; Reapeat does nothing; another value is logged.
    void DoCurtainEffect();

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine Slide();
};
