/*
 * Feeds a bound list of items to the recycling list view and keeps row heights in step with their
 * content. Awake makes the object its own data source and then initialises the view; SetDatas
 * stores a list, resets the count and has the rows measured. Binding a row switches its fitter
 * off, and OnCellSizeChanged switches it on again. Rows whose index moved are bound again at once,
 * while their measuring waits for LateUpdate, signalled through remeasure_.
 */
#include "foundation/ui/lists/SimpleFitterScroller.h"

#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"

void SimpleFitterScroller::Awake() {
    SetDataSource(this);
    Init();
}

void SimpleFitterScroller::SetDatas(std::shared_ptr<SimpleDataList> list) {
    if (!list) throw std::invalid_argument("SimpleFitterScroller.SetDatas: the list is null");
    // Stored before the reset, because GetItemCount and BindCell read datas_.
    datas_ = std::move(list);
    ResetItems(static_cast<int>(datas_->size()), false, false);
    Relayout();
}

void SimpleFitterScroller::Change(engine::RectTransform* row, float newSize) {
    if (!row) return;
    // Only cells in view are searched; the match turns the rectangle into the item index that the
    // resize request needs.
    for (engine::RecyclingCell* cell : visibleCells()) {
        if (cell->rect() == row) {
            RequestChangeItemSize(cell->itemIndex, newSize);
            return;
        }
    }
}

int SimpleFitterScroller::GetItemCount() { return datas_ ? static_cast<int>(datas_->size()) : 0; }

std::unique_ptr<engine::RecyclingCell> SimpleFitterScroller::CreateCell(int) {
    engine::RectTransform* tpl = _Params.ItemPrefab.get();
    if (!tpl) {
        engine::Log::Error("list \"" + transform()->GetPath() + "\" has no row template");
        return nullptr;
    }
    auto holder = std::make_unique<MyItemViewsHolder>();
    engine::GameObject* go = engine::Instantiate(*tpl->gameObject(), content());
    // The copy is switched on whatever the template's own active state.
    go->SetActive(true);
    holder->root = go;
    return holder;
}

void SimpleFitterScroller::BindCell(engine::RecyclingCell& cell, int itemIndex) {
    auto* holder = dynamic_cast<MyItemViewsHolder*>(&cell);
    if (!holder) return;
    // The list is shared with the caller, so it may have become shorter since the count was set.
    if (!datas_ || itemIndex < 0 || itemIndex >= static_cast<int>(datas_->size())) {
        engine::Log::Error("list \"" + transform()->GetPath() + "\": no item " + std::to_string(itemIndex) +
                           " in the bound list");
        return;
    }
    if (holder->prefabInit) holder->prefabInit->UpdateCell(nullptr, (*datas_)[static_cast<size_t>(itemIndex)]);
    // The view gives the row its size now; the fitter is switched on again when the row is measured.
    if (holder->rowFitter && holder->rowFitter->enabled()) holder->rowFitter->SetEnabled(false);
}

void SimpleFitterScroller::OnCellSizeChanged(engine::RecyclingCell& cell) {
    if (auto* holder = dynamic_cast<MyItemViewsHolder*>(&cell)) {
        if (holder->rowFitter) holder->rowFitter->SetEnabled(true);
    }
}

void SimpleFitterScroller::OnCellIndexChanged(engine::RecyclingCell& cell, int) {
    // cell.itemIndex already holds the new index, so the previous one is not needed.
    BindCell(cell, cell.itemIndex);
    cell.MarkForRebuild();
    remeasure_ = true;
}

void SimpleFitterScroller::LateUpdate() {
    engine::RecyclingListView::LateUpdate();
    if (remeasure_) {
        // Cleared before Relayout, so that a row moved during it can ask for another pass in the
        // next frame.
        remeasure_ = false;
        // The rows an insert or removal moved measure themselves after the count changed.
        Relayout(freezeEndEdgeOnCountChange());
    }
}

void SimpleFitterScroller::Serialize(engine::Fields& f) {
    engine::RecyclingListView::Serialize(f);
    f("_Params", _Params);
}

ENGINE_REGISTER_COMPONENT(SimpleFitterScroller, "SimpleFitterScroller");
