#pragma once
// Inspector aid: shows the canvas rectangle of the mask on its object, found once, every frame and once
// its template fields are read.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

class MaskRectProbe : public engine::Behaviour {
public:
    engine::Ref<engine::Mask> Mask;
    engine::Rect MaskRect;

    void Awake() override { Probe(); }
    void Update() override { Probe(); }
    void Serialize(engine::Fields& f) override;

private:
    void Probe();
};
