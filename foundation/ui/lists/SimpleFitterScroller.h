#pragma once
// A vertical list over the recycling scroll view whose rows take the height of their own content
// (a content-size fitter on the row root) and may change height while they are shown.
#include <memory>

#include "engine/ui/RecyclingView.h"
#include "foundation/ui/lists/ISimpleCellView.h"
#include "foundation/ui/lists/MyItemViewsHolder.h"
#include "foundation/ui/lists/MyParams.h"

class SimpleFitterScroller : public engine::RecyclingListView, public engine::IRecyclingDataSource {
public:
    MyParams _Params;

    const std::shared_ptr<SimpleDataList>& datas() const { return datas_; }
    // Shows `list` (kept, not copied), then measures the rows again. Throws on a null list.
    void SetDatas(std::shared_ptr<SimpleDataList> list);
    // Gives a shown row (its root rectangle) a new height and lays the list out at once; a row out
    // of view is left alone.
    void Change(engine::RectTransform* row, float newSize);

    void Awake() override;
    // Initialisation happens when the object is created.
    void Start() override {}
    void LateUpdate() override;
    void Serialize(engine::Fields& f) override;

    int GetItemCount() override;
    std::unique_ptr<engine::RecyclingCell> CreateCell(int itemIndex) override;
    void BindCell(engine::RecyclingCell& cell, int itemIndex) override;
    void OnCellSizeChanged(engine::RecyclingCell& cell) override;
    void OnCellIndexChanged(engine::RecyclingCell& cell, int previousIndex) override;
    bool freezeEndEdgeOnCountChange() const override { return _Params.freezeContentEndEdgeOnCountChange; }

private:
    std::shared_ptr<SimpleDataList> datas_;
    bool remeasure_ = false;  // rows moved by an insert or removal are measured again
};
