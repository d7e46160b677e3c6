#pragma once
// List-adapter sample row: " Item " and its index, on its item's colour.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/lists/SimpleCellView.h"

class MyCell : public SimpleCellView {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> backgroundImage;

    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    void Serialize(engine::Fields& f) override;
};
