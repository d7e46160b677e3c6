#pragma once
// One map area (one land): its parts in order, part 0 first.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "world/scene/PartDetail.h"

class AreaPart : public engine::Behaviour {
public:
    int Area = 0;
    std::vector<engine::Ref<PartDetail>> Details;

    // The part at `index`; null outside the list.
    PartDetail* Part(int index) const;

    void Awake() override;
    void Serialize(engine::Fields& f) override;
};
