#pragma once
// Pops its rectangle in each time it is enabled: from a scale of 0.01 to 1 in 0.25 s.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class RectEnableExpand : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> mRect;

    void OnEnable() override;
};
