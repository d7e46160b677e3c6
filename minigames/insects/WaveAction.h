#pragma once
// The ripple over a stirring tile: three rings growing one after another.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace UI {

class WaveAction : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image1, image2, image3;

    void Action(const engine::Vector3& position);
    // Every ring back to nothing, its tween stopped.
    void Finish();

    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
