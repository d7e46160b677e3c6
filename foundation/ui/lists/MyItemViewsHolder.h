#pragma once
// A row of a SimpleFitterScroller: the row's cell view and the content-size fitter that gives the
// row the height of its content.
#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingView.h"
#include "foundation/ui/lists/SimpleCellView.h"

struct MyItemViewsHolder : engine::RecyclingCell {
    engine::Ref<SimpleCellView> prefabInit;
    engine::Ref<engine::ContentSizeFitter> rowFitter;

    void CollectViews() override;
    // Lays the row out at its content's size (fitter on) before the view measures it.
    void MarkForRebuild() override;
    void UpdateFromModel(const std::any& data);
    void UpdateTitleByItemIndex(const std::any& data);
};
