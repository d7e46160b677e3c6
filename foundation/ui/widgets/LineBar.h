#pragma once
// Opens a curtain under a question toggle: on shows the curtain and slides it, off hides it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/widgets/CurtainEffect.h"

class LineBar : public engine::Behaviour {
public:
    engine::Ref<CurtainEffect> _CurtainEffect;
    engine::Ref<engine::Toggle> QuestionToggle;

    void OnToggleQuestionClick(bool isOn);

    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    int listener_ = 0;
};
