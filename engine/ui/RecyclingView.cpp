/*
 * Turns item indices into positions along the scroll axis and keeps cells bound only for the
 * groups near the view. Items form groups (one row in a list, several cells in a grid), and
 * UpdateVisible compares group starts and sizes with the scroll offset to choose the wanted items.
 * Cells move between live_, keyed by item index, and pool_, where they wait unbound. Methods that
 * change counts or sizes follow one order: note the end distance, edit the sizes, recompute the
 * starts, resize the content, place the live cells, then update. While updating_ is set, nested
 * updates return at once. Init has to succeed before any cell is shown.
 */
#include "engine/ui/RecyclingView.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Null when the root is gone or its transform is a plain one without a rectangle, so callers test
// the result.
RectTransform* RecyclingCell::rect() const {
    GameObject* go = root.get();
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

// The rebuild is immediate because Measure reads the rectangle's size on the very next step.
void RecyclingCell::MarkForRebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(rect()); }

// Lets the scroll area move along this axis only. The content's anchors are not touched here; Init
// sets them for the axis chosen by then.
void RecyclingView::SetAxis(Axis axis) {
    axis_ = axis;
    SetHorizontal(axis == Axis::Horizontal);
    SetVertical(axis == Axis::Vertical);
}

bool RecyclingView::Init() {
    if (!gameObject()->activeInHierarchy() || !enabled()) {
        Log::Error("recycling view \"" + transform()->GetPath() + "\": cannot initialise while inactive or disabled");
        return false;
    }
    RectTransform* own = rectTransform();
    if (!own) {
        Log::Error("recycling view \"" + transform()->GetPath() + "\": its object has no rectangle");
        return false;
    }
    if (!viewport()) {
        GameObject* go = GameObject::Create<RectTransform>("ViewPort", own);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->Stretch();
        rt->SetPivot(Vector2(0, 1));
        // Added before the mask, which takes its shape from a graphic on the same object; the
        // graphic itself is then kept from being drawn.
        go->AddComponent<Image>();  // takes the presses between the cells, for dragging
        go->AddComponent<Mask>()->SetShowMaskGraphic(false);
        SetViewport(rt);
    }
    if (!content()) {
        GameObject* go = GameObject::Create<RectTransform>("Content", viewport());
        SetContent(static_cast<RectTransform*>(go->transform()));
    }
    SetAxis(axis_);
    // The template stays hidden; TakeCell activates each copy made from it.
    if (RectTransform* t = cellTemplate_.get()) t->gameObject()->SetActive(false);
    RectTransform* c = content();
    if (axis_ == Axis::Vertical) {
        // The content hangs from the view's top edge with its pivot there, so its anchored y
        // equals the distance scrolled, zero or more. In the horizontal case it hangs from the
        // left and its anchored x is minus that distance.
        c->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        c->SetPivot(Vector2(0.5f, 1));
        c->SetSizeDelta(Vector2(0, c->sizeDelta().y));
        c->SetAnchoredPosition(Vector2(0, std::max(0.0f, c->anchoredPosition().y)));
    } else {
        c->SetAnchors(Vector2(0, 0), Vector2(0, 1));
        c->SetPivot(Vector2(0, 0.5f));
        c->SetSizeDelta(Vector2(c->sizeDelta().x, 0));
        c->SetAnchoredPosition(Vector2(std::min(0.0f, c->anchoredPosition().x), 0));
    }
    // Must be set before ResetItems, which otherwise stores the count and returns without
    // scrolling or showing anything.
    initialized_ = true;
    // Remembered so that LateUpdate does not take the first size it sees for a change and bind
    // everything again.
    lastViewSize_ = viewRect()->size();
    ResetItems(source_ ? source_->GetItemCount() : 0);
    return true;
}

void RecyclingView::Start() {
    if (!initialized_) Init();
}

// Never less than 1, so callers can divide by it.
int RecyclingView::PerGroup() const {
    if (kind_ == Kind::List) return 1;
    if (cellsPerGroup_ > 0) return cellsPerGroup_;
    const int c = crossAxis();
    const float view = viewRect() ? viewRect()->size()[c] : 0;
    const float pad = c == 0 ? padding_.horizontal() : padding_.vertical();
    const float step = cellSize_[c] + crossSpacing_;
    if (step <= 0) return 1;
    // n cells need n sizes but only n - 1 gaps, so one gap is added to the room before dividing.
    // With a view of 340, padding of 20 in all, cells of 100 and gaps of 10: (320 + 10) / 110
    // gives 3. The 0.001 keeps an exact fit from losing a cell to rounding.
    return std::max(1, static_cast<int>(std::floor((view - pad + crossSpacing_ + 0.001f) / step)));
}

int RecyclingView::GroupCount() const {
    const int per = PerGroup();
    // Rounds up, so a partly filled last group counts: 7 items at 3 per group make 3 groups.
    return (count_ + per - 1) / per;
}

// Grid starts are computed from the equal cell size, list starts are looked up. The group must
// exist, as the list lookup is not range checked.
float RecyclingView::GroupStart(int group) const {
    const float padStart = axis_ == Axis::Vertical ? padding_.top : padding_.left;
    if (kind_ == Kind::Grid) return padStart + group * (cellSize_[alongAxis()] + spacing_);
    return padStart + static_cast<float>(starts_[static_cast<size_t>(group)]);
}

float RecyclingView::GroupSize(int group) const {
    if (kind_ == Kind::Grid) return cellSize_[alongAxis()];
    return sizes_[static_cast<size_t>(group)];
}

float RecyclingView::itemSize(int itemIndex) const {
    if (itemIndex < 0 || itemIndex >= count_) return 0;
    return kind_ == Kind::Grid ? cellSize_[alongAxis()] : sizes_[static_cast<size_t>(itemIndex)];
}

float RecyclingView::viewLength() const {
    RectTransform* v = viewRect();
    return v ? v->size()[alongAxis()] : 0;
}

// Ends at the last group's own end, because the final entry of starts_ includes a gap after the
// last row. Rows of 40 and 60 with spacing 10 and padding 5 at both ends: the second starts at 55
// and ends at 115, so the length is 120. With no items, only the padding remains.
float RecyclingView::contentLength() const {
    const float pad = axis_ == Axis::Vertical ? padding_.vertical() : padding_.horizontal();
    const int groups = GroupCount();
    if (groups == 0) return pad;
    return GroupStart(groups - 1) + GroupSize(groups - 1) + (pad - (axis_ == Axis::Vertical ? padding_.top : padding_.left));
}

// Zero or more in normal scrolling for both axes: horizontal content moves to negative x, hence
// the sign change.
float RecyclingView::scrollOffset() const {
    RectTransform* c = content();
    if (!c) return 0;
    const Vector2 p = c->anchoredPosition();
    return axis_ == Axis::Vertical ? p.y : -p.x;
}

void RecyclingView::RecomputeStarts() {
    if (kind_ != Kind::List) return;
    // Summed in double so that rounding errors stay small over long lists. Sizes 40 and 60 with
    // spacing 10 give 0, 50, 120. Has to run after any change to sizes_ and before GroupStart is
    // used again.
    starts_.assign(sizes_.size() + 1, 0.0);
    for (size_t i = 0; i < sizes_.size(); ++i) starts_[i + 1] = starts_[i] + sizes_[i] + spacing_;
}

void RecyclingView::ApplyContentLength() {
    RectTransform* c = content();
    if (!c) return;
    Vector2 size = c->sizeDelta();
    size[alongAxis()] = contentLength();
    c->SetSizeDelta(size);
}

void RecyclingView::SetScrollOffset(float offset) {
    RectTransform* c = content();
    if (!c) return;
    const float maxOffset = std::max(0.0f, contentLength() - viewLength());
    // NaN is replaced first, since clamp would let it through. Content shorter than the view has a
    // maximum of 0 and stays at its start.
    offset = std::clamp(std::isnan(offset) ? 0.0f : offset, 0.0f, maxOffset);
    Vector2 p = c->anchoredPosition();
    if (axis_ == Axis::Vertical) p.y = offset;
    else p.x = -offset;
    SetContentAnchoredPosition(p);
}

// Needs current starts_ for a list. Pooled cells have index -1 and are skipped.
void RecyclingView::Place(RecyclingCell& cell) {
    RectTransform* rt = cell.rect();
    if (!rt || cell.itemIndex < 0) return;
    const int per = PerGroup();
    const int group = cell.itemIndex / per;
    const bool vertical = axis_ == Axis::Vertical;
    rt->SetInsetAndSizeFromParentEdge(vertical ? RectTransform::Edge::Top : RectTransform::Edge::Left, GroupStart(group),
                                      GroupSize(group));
    const int c = crossAxis();
    if (kind_ == Kind::Grid) {
        // The remainder is the cell's slot in its group: item 7 at 3 per group is in group 2, slot
        // 1. Slots run left to right in a vertical grid and top to bottom in a horizontal one.
        const float start = (vertical ? padding_.left : padding_.top) +
                            (cell.itemIndex % per) * (cellSize_[c] + crossSpacing_);
        rt->SetInsetAndSizeFromParentEdge(vertical ? RectTransform::Edge::Left : RectTransform::Edge::Top, start, cellSize_[c]);
        return;
    }
    // A list row spans the content across, inside the padding.
    const float p0 = c == 0 ? padding_.left : padding_.bottom;
    // Anchors, size delta and position are read after the inset call above, so writing the whole
    // vectors back keeps what it set along the scroll axis. Across, with padding 10 and 20, a
    // parent of 300 and pivot 0.5: the size delta is -30, the width 270 and the position -5, which
    // puts the left edge at 145 - 135 = 10.
    const float p1 = c == 0 ? padding_.right : padding_.top;
    Vector2 aMin = rt->anchorMin(), aMax = rt->anchorMax(), sd = rt->sizeDelta(), ap = rt->anchoredPosition();
    aMin[c] = 0;
    aMax[c] = 1;
    sd[c] = -(p0 + p1);
    ap[c] = p0 - (p0 + p1) * rt->pivot()[c];
    rt->SetAnchors(aMin, aMax);
    rt->SetSizeDelta(sd);
    rt->SetAnchoredPosition(ap);
}

// Returns true when the stored size changed. It leaves starts_ as it was, so the caller must
// recompute the starts and place the rows again.
bool RecyclingView::Measure(RecyclingCell& cell) {
    if (kind_ != Kind::List || !source_) return false;
    const int i = cell.itemIndex;
    if (i < 0 || i >= count_) return false;
    float size = source_->GetItemSize(i);
    const bool measured = size < 0;
    if (measured) {
        cell.MarkForRebuild();
        RectTransform* rt = cell.rect();
        size = rt ? rt->size()[alongAxis()] : 0;
    }
    // Written as a negated test so that NaN becomes 0 as well as a negative size.
    if (!(size >= 0)) size = 0;
    if (size == sizes_[static_cast<size_t>(i)]) return false;
    sizes_[static_cast<size_t>(i)] = size;
    if (measured) source_->OnCellSizeChanged(cell);
    return true;
}

// A cell whose root has been destroyed is dropped here rather than pooled.
void RecyclingView::Recycle(std::unique_ptr<RecyclingCell> cell) {
    if (!cell || !cell->root) return;
    cell->root->SetActive(false);
    cell->itemIndex = -1;
    pool_.push_back(std::move(cell));
}

// Prefers the pool, then the data source, then a copy of the template. A pooled cell still shows
// its former item until the caller binds it. Null means no usable cell could be made, and the
// caller leaves that item empty.
std::unique_ptr<RecyclingCell> RecyclingView::TakeCell(int itemIndex) {
    while (!pool_.empty()) {
        std::unique_ptr<RecyclingCell> cell = std::move(pool_.back());
        pool_.pop_back();
        if (!cell->root) continue;  // destroyed from outside
        cell->root->SetActive(true);
        return cell;
    }
    if (!source_) return nullptr;
    std::unique_ptr<RecyclingCell> cell = source_->CreateCell(itemIndex);
    if (!cell && cellTemplate_) {
        GameObject* copy = Instantiate(*cellTemplate_->gameObject(), content());
        if (copy) {
            cell = std::make_unique<RecyclingCell>();
            cell->root = copy;
        }
    }
    RectTransform* rt = cell ? cell->rect() : nullptr;
    if (!rt) {
        Log::Error("recycling view \"" + transform()->GetPath() + "\": the data source made no cell with a rectangle for item " +
                   std::to_string(itemIndex));
        if (cell && cell->root) Object::Destroy(cell->root.get());
        return nullptr;
    }
    rt->SetParent(content(), false);
    cell->root->SetActive(true);
    // Runs once per new cell; pooled cells come back with the views they found then.
    cell->CollectViews();
    return cell;
}

// Call before the count or sizes change. With length 1000 and offset 300 the distance is 700; once
// 200 is added, scrolling to 1200 - 700 = 500 keeps the same items in place.
std::optional<float> RecyclingView::FrozenEnd(bool freeze) const {
    if (!freeze) return std::nullopt;
    return contentLength() - scrollOffset();
}

void RecyclingView::UpdateVisible(std::optional<float> endDistance) {
    // A scroll or a bind during an update can lead back here through OnContentMoved; updating_
    // stops that from changing live_ in the middle of a loop.
    if (!initialized_ || updating_ || !content()) return;
    updating_ = true;
    // Measured rows can shift what is in range: rows assumed to be 100 long that turn out to be 40
    // leave room for more. Passes repeat until no size changes, with 4 as the limit.
    for (int pass = 0; pass < 4; ++pass) {
        if (endDistance) SetScrollOffset(contentLength() - *endDistance);
        const float offset = scrollOffset();
        const float lo = offset - margin_, hi = offset + viewLength() + margin_;
        const int groups = GroupCount();
        // First group that ends after `lo`.
        int first = 0, last = groups;
        // Binary search, relying on group ends that do not decrease. With groups of 100, offset
        // 250 and margin 50, `lo` is 200: group 1 ends exactly there and is left out, so group 2
        // is first.
        while (first < last) {
            const int mid = (first + last) / 2;
            if (GroupStart(mid) + GroupSize(mid) > lo) last = mid;
            else first = mid + 1;
        }
        const int per = PerGroup();
        // Filled in ascending order, which the binary_search below depends on.
        std::vector<int> wanted;
        for (int g = first; g < groups && GroupStart(g) < hi; ++g) {
            for (int i = g * per; i < std::min(count_, (g + 1) * per); ++i) wanted.push_back(i);
        }
        // Cells leaving the range are recycled before new ones are taken, so they can serve the
        // items coming in during the same pass.
        for (auto it = live_.begin(); it != live_.end();) {
            if (!std::binary_search(wanted.begin(), wanted.end(), it->first) || !it->second->root) {
                Recycle(std::move(it->second));
                it = live_.erase(it);
            } else {
                ++it;
            }
        }
        bool changed = false;
        for (int i : wanted) {
            if (live_.count(i)) continue;
            std::unique_ptr<RecyclingCell> cell = TakeCell(i);
            if (!cell) continue;
            cell->itemIndex = i;
            // Binding comes first because a row's measured size depends on what it shows, and
            // placing comes before measuring because it sets the row's extent across the list.
            source_->BindCell(*cell, i);
            Place(*cell);
            if (Measure(*cell)) changed = true;
            live_[i] = std::move(cell);
        }
        if (!changed) break;
        // Second pass: the measured rows move the ones after them.
        RecomputeStarts();
        ApplyContentLength();
        for (auto& [index, cell] : live_) Place(*cell);
    }
    updating_ = false;
}

void RecyclingView::OnContentMoved() { UpdateVisible(); }

void RecyclingView::ResetItems(int count, bool freezeEndEdge, bool keepVelocity) {
    if (!keepVelocity) StopMovement();
    // Taken from the old count and sizes, so it has to precede the changes below.
    const float endDistance = contentLength() - scrollOffset();
    count_ = std::max(0, count);
    if (kind_ == Kind::List) {
        sizes_.assign(static_cast<size_t>(count_), defaultItemSize_);
        if (source_) {
            for (int i = 0; i < count_; ++i) {
                const float given = source_->GetItemSize(i);
                if (given >= 0) sizes_[static_cast<size_t>(i)] = given;
            }
        }
        RecomputeStarts();
    }
    // Every cell goes back to the pool, even those whose item stays in view, so UpdateVisible
    // binds them all afresh.
    for (auto& [index, cell] : live_) Recycle(std::move(cell));
    live_.clear();
    if (!initialized_) return;
    ApplyContentLength();
    updating_ = true;  // one update below, after the scroll position is settled
    // Even without a frozen end the offset is set again, to clamp it to the new content length.
    SetScrollOffset(freezeEndEdge ? contentLength() - endDistance : scrollOffset());
    updating_ = false;
    UpdateVisible();
}

void RecyclingView::Refresh() { ResetItems(source_ ? source_->GetItemCount() : 0); }

// The data source must already hold the new items, since their sizes are asked for at their new
// indices. An index out of range is clamped, so a large one appends.
void RecyclingView::InsertItems(int index, int count) {
    if (count <= 0) return;
    const std::optional<float> endDistance = FrozenEnd(freezeEndEdgeOnCountChange());
    index = std::clamp(index, 0, count_);
    if (kind_ == Kind::List) {
        std::vector<float> added(static_cast<size_t>(count), defaultItemSize_);
        for (int k = 0; k < count; ++k) {
            const float given = source_ ? source_->GetItemSize(index + k) : -1;
            if (given >= 0) added[static_cast<size_t>(k)] = given;
        }
        sizes_.insert(sizes_.begin() + index, added.begin(), added.end());
        RecomputeStarts();
    }
    count_ += count;
    std::map<int, std::unique_ptr<RecyclingCell>> moved;
    std::vector<std::pair<RecyclingCell*, int>> shifted;
    // Live cells keep their items and only change index: inserting 2 at 3 turns live 2, 3, 4 into
    // 2, 5, 6. The new items 3 and 4 get cells in UpdateVisible if they are in range.
    for (auto& [i, cell] : live_) {
        if (i >= index) {
            cell->itemIndex = i + count;
            shifted.emplace_back(cell.get(), i);
        }
        moved[cell->itemIndex] = std::move(cell);
    }
    live_ = std::move(moved);
    // Called once live_ is complete, so a data source that looks cells up from the callback finds
    // them under their new indices.
    if (source_) {
        for (auto& [cell, previous] : shifted) source_->OnCellIndexChanged(*cell, previous);
    }
    ApplyContentLength();
    for (auto& [i, cell] : live_) Place(*cell);
    UpdateVisible(endDistance);
}

// Unlike an insert, an index out of range does nothing; a count reaching past the end is cut to
// what is there.
void RecyclingView::RemoveItems(int index, int count) {
    if (index < 0 || index >= count_ || count <= 0) return;
    const std::optional<float> endDistance = FrozenEnd(freezeEndEdgeOnCountChange());
    count = std::min(count, count_ - index);
    if (kind_ == Kind::List) {
        sizes_.erase(sizes_.begin() + index, sizes_.begin() + index + count);
        RecomputeStarts();
    }
    count_ -= count;
    std::map<int, std::unique_ptr<RecyclingCell>> kept;
    // The raw pointers stay valid while the owning pointers move from one map to the other.
    std::vector<std::pair<RecyclingCell*, int>> shifted;
    for (auto& [i, cell] : live_) {
        if (i >= index && i < index + count) {
            Recycle(std::move(cell));
            continue;
        }
        if (i >= index + count) {
            cell->itemIndex = i - count;
            shifted.emplace_back(cell.get(), i);
        }
        kept[cell->itemIndex] = std::move(cell);
    }
    live_ = std::move(kept);
    if (source_) {
        for (auto& [cell, previous] : shifted) source_->OnCellIndexChanged(*cell, previous);
    }
    ApplyContentLength();
    for (auto& [i, cell] : live_) Place(*cell);
    updating_ = true;
    // Shorter content may end before the current offset, so it is clamped before the update.
    // Length 400 and view 300 bring an offset of 600 down to 100.
    SetScrollOffset(endDistance ? contentLength() - *endDistance : scrollOffset());
    updating_ = false;
    UpdateVisible(endDistance);
}

void RecyclingView::ScrollTo(int itemIndex, float normalizedOffset) {
    StopMovement();
    if (count_ == 0) {
        SetScrollOffset(0);
        return;
    }
    itemIndex = std::clamp(itemIndex, 0, count_ - 1);
    // With a group start of 1000, a view of 300 and an offset of 0.5, this scrolls to 850, putting
    // the group's start in the middle of the view.
    SetScrollOffset(GroupStart(itemIndex / PerGroup()) - normalizedOffset * viewLength());
    UpdateVisible();
}

// Live rows always have an index within sizes_, so the lookup also serves as the range check. The
// given size holds until the row is measured again or the items are reset.
bool RecyclingView::RequestChangeItemSize(int itemIndex, float size) {
    if (kind_ != Kind::List || !live_.count(itemIndex)) return false;
    sizes_[static_cast<size_t>(itemIndex)] = std::max(0.0f, std::isnan(size) ? 0.0f : size);
    RecomputeStarts();
    ApplyContentLength();
    for (auto& [i, cell] : live_) Place(*cell);
    UpdateVisible();
    return true;
}

void RecyclingView::Relayout(bool freezeEndEdge) {
    if (!initialized_) return;
    const std::optional<float> endDistance = FrozenEnd(freezeEndEdge);
    for (auto& [i, cell] : live_) {
        // Placed first so that the row has its current extent across when it measures itself.
        // Whether a size changed does not matter here, as the starts are recomputed either way.
        // For a grid this only places the cells again.
        Place(*cell);
        Measure(*cell);
    }
    RecomputeStarts();
    ApplyContentLength();
    for (auto& [i, cell] : live_) Place(*cell);
    UpdateVisible(endDistance);
}

// The view owns the cell and may later bind it to another item, so the pointer should not be kept
// as a handle to this item.
RecyclingCell* RecyclingView::GetCellAtIndex(int itemIndex) const {
    auto it = live_.find(itemIndex);
    return it == live_.end() ? nullptr : it->second.get();
}

// In ascending item order, including cells that lie only in the margin.
std::vector<RecyclingCell*> RecyclingView::visibleCells() const {
    std::vector<RecyclingCell*> out;
    for (const auto& [i, cell] : live_) out.push_back(cell.get());
    return out;
}

// The base class goes first, so its scrolling for this frame is done before the view size is
// compared.
void RecyclingView::LateUpdate() {
    ScrollRect::LateUpdate();
    if (!initialized_) return;
    RectTransform* v = viewRect();
    if (!v) return;
    const Vector2 size = v->size();
    if (size.x == lastViewSize_.x && size.y == lastViewSize_.y) return;
    lastViewSize_ = size;
    // The view changed size: grids may fit another number of cells, rows wrap anew.
    for (auto& [i, cell] : live_) Recycle(std::move(cell));
    live_.clear();
    // List sizes are kept as estimates; rows that measure themselves correct them as UpdateVisible
    // binds them again.
    ApplyContentLength();
    UpdateVisible();
}

void RecyclingView::Serialize(Fields& f) {
    ScrollRect::Serialize(f);
    f("axis", axis_);
    f("padding", padding_);
    f("spacing", spacing_);
    f("margin", margin_);
    f("cellTemplate", cellTemplate_);
    // Reading writes axis_ directly, so the scroll area's direction flags are brought in line with
    // it here.
    if (f.reading()) SetAxis(axis_);
}

void RecyclingGridView::Serialize(Fields& f) {
    RecyclingView::Serialize(f);
    f("cellSize", cellSize_);
    // A count of zero or less read here makes PerGroup fit the cells to the view.
    f("cellsPerGroup", cellsPerGroup_);
    f("crossSpacing", crossSpacing_);
}

void RecyclingListView::Serialize(Fields& f) {
    RecyclingView::Serialize(f);
    // Affects rows sized after this by ResetItems or InsertItems; rows that already have a size
    // keep it.
    f("defaultItemSize", defaultItemSize_);
}

}  // namespace engine
