#pragma once
// Base component of the list rows: a row's root carries a subclass that shows one item.
#include "engine/core/Behaviour.h"
#include "foundation/ui/lists/ISimpleCellView.h"

class SimpleCellView : public engine::Behaviour, public ISimpleCellView {
public:
    // Shows nothing in the base.
    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
};
