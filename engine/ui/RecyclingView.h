#pragma once
// A recycling scroll view: a scroll area over many items that keeps live cells only for the items in
// view (plus a margin at both ends). Cells that scroll out are deactivated and kept in a pool; a cell
// scrolling in is taken from the pool (or made by the data source) and bound to its item again.
//
// RecyclingGridView lays the items out in groups of equal cells (rows of a vertical grid, columns of
// a horizontal one). RecyclingListView lays out one item per row, each row with its own size: the
// data source gives the size, or the row measures itself after it is bound (two passes: bind and lay
// the rows out, measure, place them again).
//
// Vertical views scroll from the top, horizontal ones from the left. The view initialises in its
// Start, or when Init is called (a subclass may take over Start to initialise only when asked).
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class Fields;

// One live or pooled cell. Subclasses keep the views of their rows.
struct RecyclingCell {
    virtual ~RecyclingCell() = default;
    int itemIndex = -1;
    Ref<GameObject> root;
    RectTransform* rect() const;
    // After the cell is made and placed under the content: find the views it shows through.
    virtual void CollectViews() {}
    // Before the view measures a list row: lay it out at its content's size (a layout rebuild of
    // its rectangle by default).
    virtual void MarkForRebuild();
};

class IRecyclingDataSource {
public:
    virtual ~IRecyclingDataSource() = default;
    virtual int GetItemCount() = 0;
    // A new cell for the item, its root made from the row template (the view parents it). Null by
    // default: the view then copies its own cell template into a plain cell.
    virtual std::unique_ptr<RecyclingCell> CreateCell(int itemIndex) {
        (void)itemIndex;
        return nullptr;
    }
    // Shows the item in the cell (new or reused); cell.itemIndex is already set.
    virtual void BindCell(RecyclingCell& cell, int itemIndex) = 0;
    // List views: the row's size along the scroll axis; negative: the row measures itself.
    virtual float GetItemSize(int itemIndex) {
        (void)itemIndex;
        return -1;
    }
    // List views: a measured row's size changed; called before the rows are placed again.
    virtual void OnCellSizeChanged(RecyclingCell& cell) { (void)cell; }
    // After an insert or a removal moved a live cell to another item (rebinds by default).
    virtual void OnCellIndexChanged(RecyclingCell& cell, int previousIndex) {
        (void)previousIndex;
        BindCell(cell, cell.itemIndex);
    }
};

class RecyclingView : public ScrollRect {
public:
    enum class Axis { Horizontal, Vertical };

    void SetDataSource(IRecyclingDataSource* source) { source_ = source; }
    IRecyclingDataSource* dataSource() const { return source_; }
    // The object copied for a new cell when the data source makes none; Init hides it.
    RectTransform* cellTemplate() const { return cellTemplate_.get(); }
    void SetCellTemplate(RectTransform* rect) { cellTemplate_ = rect; }

    // Makes the viewport ("ViewPort", filling this object, with a mask) and the content ("Content")
    // when they are not set, sets the content's anchors for the scroll axis and reads the item count
    // from the data source. Fails (logged) while the object is inactive or the view disabled.
    bool Init();
    bool initialized() const { return initialized_; }

    int itemCount() const { return count_; }
    // Sets the item count and binds every shown cell again. `freezeEndEdge` keeps the distance to
    // the content's end instead of its start; without `keepVelocity` the scrolling stops.
    void ResetItems(int count, bool freezeEndEdge = false, bool keepVelocity = false);
    // ResetItems with the data source's count.
    void Refresh();
    // Insert and remove keep the content's end edge still (the distance from the view's start to
    // the content's end, also while the moved rows measure themselves) when
    // freezeEndEdgeOnCountChange() says so, and its start otherwise.
    void InsertItems(int index, int count);
    void RemoveItems(int index, int count);
    virtual bool freezeEndEdgeOnCountChange() const { return false; }

    // Scrolls so the item's group starts at the view's start (offset: a fraction of the view's
    // length from there), within the content's bounds.
    void ScrollTo(int itemIndex, float normalizedOffset = 0);
    // Scroll distance from the content's start.
    float scrollOffset() const;
    float contentLength() const;

    // List views: gives a shown row a new size and lays the view out at once; false (nothing
    // changes) when the row is not shown.
    bool RequestChangeItemSize(int itemIndex, float size);
    // Measures every shown row again and lays the view out; `freezeEndEdge` keeps the content's end
    // edge still instead of its start.
    void Relayout(bool freezeEndEdge = false);
    float itemSize(int itemIndex) const;

    // The live cell of an item, or null.
    RecyclingCell* GetCellAtIndex(int itemIndex) const;
    // Live cells by item index.
    std::vector<RecyclingCell*> visibleCells() const;
    int liveCellCount() const { return static_cast<int>(live_.size()); }
    int pooledCellCount() const { return static_cast<int>(pool_.size()); }

    Axis axis() const { return axis_; }
    void SetAxis(Axis axis);
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { padding_ = padding; }
    // Between groups along the axis.
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { spacing_ = v; }
    // Length kept live beyond each end of the view.
    float margin() const { return margin_; }
    void SetMargin(float v) { margin_ = v < 0 ? 0 : v; }

    void Start() override;
    void LateUpdate() override;
    void Serialize(Fields& f) override;

protected:
    enum class Kind { List, Grid };
    explicit RecyclingView(Kind kind) : kind_(kind) {}

    void OnContentMoved() override;
    // Grid geometry (RecyclingGridView).
    Vector2 cellSize_{100, 100};
    int cellsPerGroup_ = 1;
    float crossSpacing_ = 0;
    // List geometry (RecyclingListView).
    float defaultItemSize_ = 100;

private:
    int alongAxis() const { return axis_ == Axis::Vertical ? 1 : 0; }
    int crossAxis() const { return axis_ == Axis::Vertical ? 0 : 1; }
    int PerGroup() const;
    int GroupCount() const;
    float GroupStart(int group) const;
    float GroupSize(int group) const;
    float viewLength() const;
    void RecomputeStarts();
    void ApplyContentLength();
    void SetScrollOffset(float offset);
    void Place(RecyclingCell& cell);
    bool Measure(RecyclingCell& cell);
    void Recycle(std::unique_ptr<RecyclingCell> cell);
    std::unique_ptr<RecyclingCell> TakeCell(int itemIndex);
    // Binds and places what is in view; rows measured in a first pass are placed again. With
    // `endDistance`, every pass first scrolls so the content's end lies that far from the view's start.
    void UpdateVisible(std::optional<float> endDistance = std::nullopt);
    // The distance to keep for a count change, when the end edge is frozen.
    std::optional<float> FrozenEnd(bool freeze) const;

    Kind kind_;
    IRecyclingDataSource* source_ = nullptr;
    Ref<RectTransform> cellTemplate_;
    bool initialized_ = false;
    bool updating_ = false;
    Axis axis_ = Axis::Vertical;
    RectOffset padding_;
    float spacing_ = 0;
    float margin_ = 50;
    int count_ = 0;
    std::vector<float> sizes_;   // list rows
    std::vector<double> starts_; // list rows: start of each row, and the end
    std::map<int, std::unique_ptr<RecyclingCell>> live_;
    std::vector<std::unique_ptr<RecyclingCell>> pool_;
    Vector2 lastViewSize_;
};

class RecyclingGridView : public RecyclingView {
public:
    RecyclingGridView() : RecyclingView(Kind::Grid) {}
    const Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    // Cells in a group (a row of a vertical grid); 0 fits as many as the view's width takes.
    int cellsPerGroup() const { return cellsPerGroup_; }
    void SetCellsPerGroup(int n) { cellsPerGroup_ = n < 0 ? 0 : n; }
    // Between the cells of a group.
    float crossSpacing() const { return crossSpacing_; }
    void SetCrossSpacing(float v) { crossSpacing_ = v; }
    void Serialize(Fields& f) override;
};

class RecyclingListView : public RecyclingView {
public:
    RecyclingListView() : RecyclingView(Kind::List) {}
    // The size a row is given before it is measured.
    float defaultItemSize() const { return defaultItemSize_; }
    void SetDefaultItemSize(float v) { defaultItemSize_ = v > 0 ? v : 1; }
    void Serialize(Fields& f) override;
};

}  // namespace engine
