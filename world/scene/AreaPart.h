#pragma once
// One map area (one land): its parts in order, part 0 first, and the areas next to it, whose
// wander targets its animals may use once both are wholly unlocked.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "world/scene/PartDetail.h"

class AreaPart : public engine::Behaviour {
public:
    // The area's MapArea value (the land id).
    int Area = 0;
    std::vector<engine::Ref<PartDetail>> Details;
    std::vector<engine::Ref<AreaPart>> neighborParts;

    // The part at `index`; null outside the list.
    PartDetail* Part(int index) const;
    // Part `partID` when it is unlocked; otherwise the part just below the first locked one (part 0
    // when part 0 itself is locked, the last part when every part is unlocked). Null for an area
    // without parts.
    PartDetail* GetHigherPart(int partID) const;
    // Every part unlocked (true for an area without parts).
    bool IsPartDetailAllUnLock() const;

    // Gives every part this area.
    void Awake() override;
    void Serialize(engine::Fields& f) override;
};
