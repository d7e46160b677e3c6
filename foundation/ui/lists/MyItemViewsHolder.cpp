/*
 * Binds one recycled row: the components found on its root are cached once, items are passed on to
 * the cell view, and the layout is forced on request.
 */
#include "foundation/ui/lists/MyItemViewsHolder.h"

void MyItemViewsHolder::CollectViews() {
    engine::RecyclingCell::CollectViews();
    engine::GameObject* go = root.get();
    if (!go) return;
    rowFitter = go->GetComponent<engine::ContentSizeFitter>();
    if (rowFitter) rowFitter->SetEnabled(true);
    prefabInit = go->GetComponent<SimpleCellView>();
}

void MyItemViewsHolder::MarkForRebuild() {
    engine::RecyclingCell::MarkForRebuild();
    if (engine::ContentSizeFitter* fitter = rowFitter.get()) {
        // Enabled each time, since a disabled fitter would leave the row at its old size.
        fitter->SetEnabled(true);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->rectTransform());
    }
}

void MyItemViewsHolder::UpdateFromModel(const std::any& data) {
    // A row without a cell view ignores the item.
    if (prefabInit) prefabInit->UpdateCell(nullptr, data);
}

void MyItemViewsHolder::UpdateTitleByItemIndex(const std::any& data) {
    if (prefabInit) prefabInit->UpdateCell(nullptr, data);
}
