/*
 * Shows a bound list in a recycling grid whose cells are copies of one template. Initialize
 * settles the template and the cell size before it calls Init; SetDatas then stores a list and
 * resets the count, CreateCell supplies copies and BindCell hands each one its item. The list is
 * shared with the caller, so its length can change without the view's count following, which is
 * why BindCell checks the index.
 */
#include "foundation/ui/lists/SimpleScroller.h"

#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/Layout.h"
#include "foundation/ui/lists/SimpleViewHolder.h"

void SimpleScroller::Awake() { Initialize(); }

bool SimpleScroller::Initialize() {
    SetDataSource(this);
    if (engine::RectTransform* tpl = cellPrefab.get()) {
        tpl->gameObject()->SetActive(false);
        auto* layout = tpl->gameObject()->GetComponent<engine::LayoutElement>();
        if (!layout) layout = tpl->gameObject()->AddComponent<engine::LayoutElement>();
        // A template of 200 by 80 at scale 0.5 gets a preferred size of 100 by 40.
        if (autoItemSize) {
            const engine::Vector2 size = tpl->size();
            layout->SetPreferredWidth(size.x * tpl->localScale().x);
            layout->SetPreferredHeight(size.y * tpl->localScale().y);
        }
        // A negative preferred size keeps the view's present cell size on that axis: with -1 by 60
        // only the height changes.
        engine::Vector2 cell = cellSize();
        if (layout->preferredWidth() >= 0) cell.x = layout->preferredWidth();
        if (layout->preferredHeight() >= 0) cell.y = layout->preferredHeight();
        SetCellSize(cell);
    } else {
        engine::Log::Error("list \"" + transform()->GetPath() + "\" has no cell template");
    }
    // A missing template is logged above but does not stop Init, so the result reports on Init
    // alone.
    return Init();
}

void SimpleScroller::SetDatas(std::shared_ptr<SimpleDataList> list) {
    if (!list) throw std::invalid_argument("SimpleScroller.SetDatas: the list is null");
    // The new list is in place before the reset, so a cell bound from then on reads the new items.
    data_ = std::move(list);
    ResetItems(static_cast<int>(data_->size()), false, false);
}

void SimpleScroller::ClearActive() {
    // Every holder of the shared list sees it emptied; data_ still points to it, so GetItemCount
    // gives 0.
    if (data_) data_->clear();
    ResetItems(0, false, false);
}

int SimpleScroller::GetItemCount() { return data_ ? static_cast<int>(data_->size()) : 0; }

std::unique_ptr<engine::RecyclingCell> SimpleScroller::CreateCell(int) {
    engine::RectTransform* tpl = cellPrefab.get();
    // No log here, since Initialize already reports a missing template.
    if (!tpl) return nullptr;
    auto holder = std::make_unique<SimpleViewHolder>();
    holder->root = engine::Instantiate(*tpl->gameObject(), content());
    return holder;
}

void SimpleScroller::BindCell(engine::RecyclingCell& cell, int itemIndex) {
    engine::GameObject* root = cell.root.get();
    if (!root) return;
    // The view is looked up on the cell's root, so the template must carry it there.
    auto* view = root->GetComponent<ISimpleCellView>();
    if (!view) {
        engine::Log::Error("list \"" + transform()->GetPath() + "\": the cell template has no cell view");
        return;
    }
    // The caller may have shortened its list since the count was set.
    if (!data_ || itemIndex < 0 || itemIndex >= static_cast<int>(data_->size())) {
        engine::Log::Error("list \"" + transform()->GetPath() + "\": no item " + std::to_string(itemIndex) +
                           " in the bound list");
        return;
    }
    // The index is known not to be negative here, so the cast cannot wrap to a huge value.
    view->UpdateCell(&cell, (*data_)[static_cast<size_t>(itemIndex)]);
}

void SimpleScroller::Serialize(engine::Fields& f) {
    engine::RecyclingGridView::Serialize(f);
    f("__AUTO_ITEM_SIZE", autoItemSize);
    f("cellPrefab", cellPrefab);
}

ENGINE_REGISTER_COMPONENT(SimpleScroller, "SimpleScroller");
