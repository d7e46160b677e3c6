#pragma once
// The cell holder of a SimpleScroller grid: its views are its root rectangle, whose layout element
// it keeps.
#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingView.h"

struct SimpleViewHolder : engine::RecyclingCell {
    engine::Ref<engine::LayoutElement> layoutElement;
    void CollectViews() override;
};
