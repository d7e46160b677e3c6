#pragma once
// The rare page: one fixed cell per rare kind (the kinds of no land), in table order, each locked
// until a record of that kind is among the rare animals owned. Filled once, when the page first
// starts.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "world/animals/RareAnimalItem.h"

namespace UI {

class RareAnimals : public engine::Behaviour {
public:
    // The land id the rare kinds carry.
    static constexpr int32_t kRareLand = -1;

    std::vector<engine::Ref<RareAnimalItem>> rare_animals;

    // Collects the cells (every child after the first) and fills one per rare kind.
    void Refresh();

    void Start() override { Refresh(); }
};

}  // namespace UI
