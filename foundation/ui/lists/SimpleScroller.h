#pragma once
// A grid (or one-column list) of fixed-size cells over the recycling scroll view: hand it a plain
// list with SetDatas and each visible cell's row shows its item through UpdateCell.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/RecyclingView.h"
#include "foundation/ui/lists/ISimpleCellView.h"

class SimpleScroller : public engine::RecyclingGridView, public engine::IRecyclingDataSource {
public:
    // Take the cell size from the cell template's own size times its scale (field "__AUTO_ITEM_SIZE").
    bool autoItemSize = true;
    // The cell template; it is switched off and copied for each live cell.
    engine::Ref<engine::RectTransform> cellPrefab;

    const std::shared_ptr<SimpleDataList>& Data() const { return data_; }
    void SetData(std::shared_ptr<SimpleDataList> list) { data_ = std::move(list); }

    // Shows `list` (kept, not copied) and binds every visible cell again. Throws on a null list.
    void SetDatas(std::shared_ptr<SimpleDataList> list);
    // Empties the bound list (the caller's list object) and shows nothing.
    void ClearActive();

    // Prepares the template and initialises the view; done when the object is created, and again
    // by callers whose list was created inactive. False (logged) while inactive or disabled.
    bool Initialize();

    void Awake() override;
    // Initialisation happens in Initialize only.
    void Start() override {}
    void Serialize(engine::Fields& f) override;

    int GetItemCount() override;
    std::unique_ptr<engine::RecyclingCell> CreateCell(int itemIndex) override;
    void BindCell(engine::RecyclingCell& cell, int itemIndex) override;

private:
    std::shared_ptr<SimpleDataList> data_;
};
